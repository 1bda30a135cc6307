// Writes the web app's home-screen icons, 192 and 512 pixels, from the
// game's own icon that the asset generator draws (icon/yarrowfell_N.png):
// the 512 one as it is, the 64 one scaled by three without smoothing; and
// two on an opaque black ground (the page's colour): a maskable 512 one whose
// picture (the 64 one by four) stays inside the middle circle that every
// launcher's mask keeps, and Apple's 180-pixel touch icon (the 64 one by two).
// Build-time helper for scripts/web.sh; reads only 8-bit RGBA PNGs, as the
// asset generator writes them. Usage: node make-icons.mjs ICON_DIR OUTDIR
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { inflateSync, deflateSync } from 'node:zlib';
import { join } from 'node:path';


function readPng(file) {
  const d = readFileSync(file);
  let pos = 8, w = 0, h = 0, depth = 0, kind = 0;
  const idat = [];
  while (pos < d.length) {
    const len = d.readUInt32BE(pos), type = d.toString('ascii', pos + 4, pos + 8);
    const body = d.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { w = body.readUInt32BE(0); h = body.readUInt32BE(4); depth = body[8]; kind = body[9]; }
    if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  if (depth !== 8 || kind !== 6) throw new Error(file + ': not an 8-bit RGBA PNG');
  const raw = inflateSync(Buffer.concat(idat)), stride = w * 4, px = Buffer.alloc(h * stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 4 ? px[y * stride + x - 4] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? px[(y - 1) * stride + x - 4] : 0;
      let v = line[x];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      px[y * stride + x] = v & 255;
    }
  }
  return { w, h, px };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(type, 4, 'ascii');
  body.copy(out, 8);
  out.writeUInt32BE(crc(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}
function writePng(file, size, pixel) {
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const [r, g, b, a = 255] = pixel(x, y), o = y * (size * 4 + 1) + 1 + x * 4;
      raw[o] = r; raw[o + 1] = g; raw[o + 2] = b; raw[o + 3] = a;
    }
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0); ihdr.writeUInt32BE(size, 4); ihdr[8] = 8; ihdr[9] = 6;
  writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));
}

const [iconDir, outDir] = process.argv.slice(2);
copyFileSync(join(iconDir, 'yarrowfell_512.png'), join(outDir, 'icon-512.png'));
const small = readPng(join(iconDir, 'yarrowfell_64.png'));
const scale = 3;
writePng(join(outDir, 'icon-192.png'), small.w * scale, (x, y) => {
  const i = (Math.floor(y / scale) * small.w + Math.floor(x / scale)) * 4;
  return [small.px[i], small.px[i + 1], small.px[i + 2], small.px[i + 3]];
});

// The small icon by `by`, centred on a black square of `size` pixels.
function onBlack(size, by) {
  const margin = Math.floor((size - small.w * by) / 2);
  return (x, y) => {
    const sx = Math.floor((x - margin) / by), sy = Math.floor((y - margin) / by);
    if (sx < 0 || sy < 0 || sx >= small.w || sy >= small.h) return [0, 0, 0, 255];
    const i = (sy * small.w + sx) * 4, a = small.px[i + 3] / 255;
    return [Math.round(small.px[i] * a), Math.round(small.px[i + 1] * a),
      Math.round(small.px[i + 2] * a), 255];
  };
}
writePng(join(outDir, 'icon-maskable-512.png'), 512, onBlack(512, 4));
writePng(join(outDir, 'apple-touch-icon.png'), 180, onBlack(180, 2));
