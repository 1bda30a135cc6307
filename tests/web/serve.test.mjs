// The site server (platform/web/serve.mjs) without a browser: gzip only to
// those who take it and never for what is compressed already, an ETag that
// a second ask turns into a 304, nothing outside the folder, and a port that
// is taken or wrong said in one line instead of a stack trace.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { startServer, acceptsGzip } from '../../platform/web/serve.mjs';

const serveScript = resolve(dirname(fileURLToPath(import.meta.url)), '../../platform/web/serve.mjs');
const page = '<!doctype html><title>x</title>' + 'yarrowfell '.repeat(200);
let dir, site;

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'yf-serve-'));
  writeFileSync(join(dir, 'index.html'), page);
  writeFileSync(join(dir, 'icon.png'), Buffer.alloc(300, 7));
  site = await startServer(dir, 0);
});
after(async () => {
  await new Promise((r) => site.server.close(r));
  rmSync(dir, { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port: site.port, path, headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}

test('gzip goes only to a browser that takes it, and never for pictures', async () => {
  const cases = [
    // path, Accept-Encoding, gzipped
    ['/', 'gzip, deflate, br', true],
    ['/index.html', 'br;q=1, gzip;q=0.5', true],
    ['/index.html', '*', true],
    ['/index.html', 'gzip;q=0', false],
    ['/index.html', 'identity', false],
    ['/index.html', undefined, false],
    ['/icon.png', 'gzip', false],
  ];
  for (const [path, accept, gzipped] of cases) {
    const r = await get(path, accept === undefined ? {} : { 'Accept-Encoding': accept });
    const what = `${path} with ${accept}`;
    assert.equal(r.status, 200, what);
    assert.equal(r.headers['content-encoding'] === 'gzip', gzipped, what);
    assert.equal(Number(r.headers['content-length']), r.body.length, what);
    const body = gzipped ? gunzipSync(r.body) : r.body;
    if (path !== '/icon.png') assert.equal(body.toString(), page, what);
    if (gzipped) assert.ok(r.body.length < page.length / 4, `${what}: not smaller`);
  }
  assert.equal(acceptsGzip('deflate, GZIP'), false, 'names are matched as sent');
});

test('a file asked for again with its ETag is a 304 without the bytes', async () => {
  for (const accept of ['gzip', 'identity']) {
    const first = await get('/index.html', { 'Accept-Encoding': accept });
    const tag = first.headers.etag;
    assert.match(tag, /^"[0-9a-f]+-[0-9a-f]+(-gz)?"$/, accept);
    const again = await get('/index.html', { 'Accept-Encoding': accept, 'If-None-Match': tag });
    assert.equal(again.status, 304, accept);
    assert.equal(again.body.length, 0, accept);
    const weak = await get('/index.html', { 'Accept-Encoding': accept, 'If-None-Match': `"x", W/${tag}` });
    assert.equal(weak.status, 304, `${accept}: a weak tag in a list`);
    const other = await get('/index.html', { 'Accept-Encoding': accept, 'If-None-Match': '"other"' });
    assert.equal(other.status, 200, `${accept}: another version`);
  }
  // The gzipped and the plain answer are different versions of the bytes.
  const gz = (await get('/index.html', { 'Accept-Encoding': 'gzip' })).headers.etag;
  const plain = (await get('/index.html')).headers.etag;
  assert.notEqual(gz, plain);
  assert.equal((await get('/index.html', { 'If-None-Match': gz })).status, 200);
  // A changed file has a new tag.
  writeFileSync(join(dir, 'index.html'), page + 'more');
  assert.equal((await get('/index.html', { 'If-None-Match': plain })).status, 200);
  writeFileSync(join(dir, 'index.html'), page);
});

test('nothing outside the folder, and only GET and HEAD', async () => {
  // A file beside the folder, which no path may reach.
  const secret = `${dir}-secret.txt`;
  writeFileSync(secret, 'secret');
  const name = secret.slice(secret.lastIndexOf('/') + 1);
  try {
    for (const path of [`/../${name}`, `/%2e%2e/${name}`, `/..%2f${name}`, `/%2E%2E%2F${name}`]) {
      const r = await get(path);
      assert.ok(r.status === 403 || r.status === 404, `${path}: ${r.status}`);
      assert.doesNotMatch(r.body.toString(), /secret/, path);
    }
  } finally {
    rmSync(secret, { force: true });
  }
  assert.equal((await get('/%E0%A4%A')).status, 400, 'a path that is no text');
  assert.equal((await get('/none.js')).status, 404);
  const post = await new Promise((done) => {
    const req = request({ host: '127.0.0.1', port: site.port, path: '/index.html', method: 'POST' },
      (res) => { res.resume(); done(res.statusCode); });
    req.end('x');
  });
  assert.equal(post, 403);
});

function runServe(args) {
  return new Promise((done) => {
    execFile(process.execPath, [serveScript, ...args], { timeout: 10000 }, (e, stdout, stderr) =>
      done({ code: e ? e.code : 0, stdout, stderr }));
  });
}

test('a taken or wrong port is said in one line, not a stack trace', async () => {
  const taken = createServer();
  await new Promise((r) => taken.listen(0, '127.0.0.1', r));
  const port = String(taken.address().port);
  try {
    const cases = [
      [[dir, port], 1, new RegExp(`port ${port} is taken by another program`)],
      [[dir, '70000'], 2, /usage: node serve\.mjs SITE_DIR \[PORT\]/],
      [[dir, 'eighty'], 2, /usage/],
      [[], 2, /usage/],
    ];
    for (const [args, code, message] of cases) {
      const r = await runServe(args);
      assert.equal(r.code, code, `${args}: ${r.stderr}`);
      assert.match(r.stderr, message, String(args));
      assert.equal(r.stderr.trim().split('\n').length, 1, `${args}: ${r.stderr}`);
      assert.doesNotMatch(r.stderr, /\n\s+at /, `${args}: a stack trace`);
    }
  } finally {
    await new Promise((r) => taken.close(r));
  }
});
