// Serves the built site on 127.0.0.1 for local play and the browser tests:
// static files only, from one folder, nothing outside it. Usage:
//   node serve.mjs SITE_DIR [PORT]        (PORT 0 picks a free one)
// As a module: startServer(dir, port) answers { server, port }.
// Each answer names its version (ETag), so a browser asking again for a file
// it has gets "304 Not Modified" instead of the bytes, and goes gzipped to a
// browser that takes gzip (the packed data and the wasm shrink by half).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// PNG and Ogg are compressed already; gzip would only cost time.
const COMPRESSED = new Set(['.png', '.ogg']);

// Whether the request's Accept-Encoding takes gzip (and does not refuse it with q=0).
export function acceptsGzip(header) {
  return String(header || '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';').map((s) => s.trim());
    if (name !== 'gzip' && name !== '*') return false;
    const q = params.find((p) => p.startsWith('q='));
    return !q || Number(q.slice(2)) > 0;
  });
}

// Whether If-None-Match names `etag` (a list, or *).
function matches(header, etag) {
  if (!header) return false;
  return header.split(',').some((t) => {
    const tag = t.trim().replace(/^W\//, '');
    return tag === '*' || tag === etag;
  });
}

export function startServer(dir, port = 0) {
  const root = normalize(dir) + sep;
  // One gzipped copy of each file version, made when first asked for.
  const gzipped = new Map();
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root) || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const gzip = !COMPRESSED.has(extname(file)) && acceptsGzip(req.headers['accept-encoding']);
      const version = `${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}`;
      const etag = `"${version}${gzip ? '-gz' : ''}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        // Asked again each time, answered with 304 when unchanged.
        'Cache-Control': 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
      };
      if (matches(req.headers['if-none-match'], etag)) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = await readFile(file);
      if (gzip) {
        const key = `${file}\n${version}`;
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, port: server.address().port }));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, portText] = process.argv.slice(2);
  const port = portText === undefined ? 8080 : Number(portText);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]   (PORT 0 to 65535; 0 picks a free one)');
    process.exit(2);
  }
  try {
    const { port: bound } = await startServer(dir, port);
    console.log(`Yarrowfell: http://127.0.0.1:${bound}/  (Ctrl-C stops)`);
  } catch (e) {
    const why = e.code === 'EADDRINUSE' ? `port ${port} is taken by another program`
      : e.code === 'EACCES' ? `port ${port} needs more rights than this user has`
        : e.message;
    console.error(`serve.mjs: can not serve on 127.0.0.1:${port}: ${why}; ` +
      'try another port (scripts/web.sh --serve PORT)');
    process.exit(1);
  }
}
