// What the browser tests and the benchmark share: the site server, Debian's
// Chromium in phone emulation, touches in design points, the page's status,
// and frames compared with the native program's at the design resolution.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { startServer } from '../../platform/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, '../..');
export const site = resolve(repo, process.env.YF_WEB_SITE || 'build-web/site');
export const nativeBuild = resolve(repo, process.env.YF_WEB_NATIVE_BUILD || 'build');

// A phone held upright: 390 x 844 CSS pixels at three device pixels each.
export const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    isLandscape: false },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/130.0 Mobile Safari/537.36',
};

export const DESIGN_W = 200;
export const DESIGN_H = 300;

export async function openBrowser() {
  const { server, port } = await startServer(site, 0);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required', '--disable-background-timer-throttling',
    '--no-first-run', '--no-default-browser-check'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 120000,
  });
  return {
    browser, port, base: `http://127.0.0.1:${port}/`,
    async close() {
      await browser.close();
      await new Promise((r) => server.close(r));
    },
  };
}

// A page in phone emulation that collects console errors and page errors.
export async function phonePage(env, query = '') {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.emulate(PHONE);
  await page.goto(env.base + query, { waitUntil: 'load' });
  await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
  return { page, context, errors };
}

export const status = (page) => page.evaluate(() => window.yf.status());
export const step = (page, n) => page.evaluate((k) => window.yf.step(k), n);

// The show-all fit of the canvas in the drawing buffer (as engine/CanvasFit).
export function fit(outW, outH) {
  const scale = Math.min(outW / DESIGN_W, outH / DESIGN_H);
  const w = Math.min(Math.round(DESIGN_W * scale), outW);
  const h = Math.min(Math.round(DESIGN_H * scale), outH);
  return { x: Math.floor((outW - w) / 2), y: Math.floor((outH - h) / 2), w, h, scale };
}

// A design point (y up) as CSS pixels of the page.
export async function toCss(page, x, y) {
  const s = await status(page);
  const [outW, outH] = s.output;
  const f = fit(outW, outH);
  // Drawing-buffer pixels a CSS pixel: the device's, or fewer where the
  // page holds the buffer at two pixels a design point.
  const perCss = outW / await page.evaluate(() => document.getElementById('canvas').clientWidth);
  return { x: (f.x + x * f.scale) / perCss, y: (f.y + (DESIGN_H - y) * f.scale) / perCss };
}

// A sling: down at `from`, `moves` steps to `to` one frame apart, up there.
export async function sling(page, from, to, moves = 4) {
  const a = await toCss(page, from[0], from[1]);
  const b = await toCss(page, to[0], to[1]);
  await page.touchscreen.touchStart(a.x, a.y);
  await step(page, 1);
  for (let i = 1; i <= moves; i++) {
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / moves, a.y + (b.y - a.y) * i / moves);
    await step(page, 1);
  }
  await page.touchscreen.touchEnd();
}

export async function tap(page, x, y) {
  const a = await toCss(page, x, y);
  await page.touchscreen.tap(a.x, a.y);
}

// The canvas's pixels at the centre of every design point, from a PNG of
// the whole output: RGB, DESIGN_W x DESIGN_H, row 0 at the top.
export function designPixels(png) {
  const f = fit(png.width, png.height);
  const out = new Uint8Array(DESIGN_W * DESIGN_H * 3);
  for (let y = 0; y < DESIGN_H; y++) {
    for (let x = 0; x < DESIGN_W; x++) {
      const px = Math.min(png.width - 1, Math.floor(f.x + (x + 0.5) * f.scale));
      const py = Math.min(png.height - 1, Math.floor(f.y + (y + 0.5) * f.scale));
      const i = (py * png.width + px) * 4, o = (y * DESIGN_W + x) * 3;
      out[o] = png.data[i]; out[o + 1] = png.data[i + 1]; out[o + 2] = png.data[i + 2];
    }
  }
  return out;
}

// The share of design points whose colour differs by more than `tolerance`
// in any channel.
export function differingShare(a, b, tolerance) {
  let differ = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (Math.abs(a[i] - b[i]) > tolerance || Math.abs(a[i + 1] - b[i + 1]) > tolerance ||
        Math.abs(a[i + 2] - b[i + 2]) > tolerance) differ++;
  }
  return differ / (a.length / 3);
}

export const readPng = (buffer) => PNG.sync.read(buffer);

export function writeDesignPng(file, pixels) {
  const png = new PNG({ width: DESIGN_W, height: DESIGN_H });
  for (let i = 0; i < DESIGN_W * DESIGN_H; i++) {
    png.data[i * 4] = pixels[i * 3]; png.data[i * 4 + 1] = pixels[i * 3 + 1];
    png.data[i * 4 + 2] = pixels[i * 3 + 2]; png.data[i * 4 + 3] = 255;
  }
  writeFileSync(file, PNG.sync.write(png));
}

// The native program's last frame after `frames` frames of the same start
// (seed, language, a fresh save) and the same touches: its SDL software
// renderer without a display, at 1/60 s a frame (a recording forces that).
export function nativeFrame({ frames, seed, lang, touches, scene }) {
  const dir = mkdtempSync(join(tmpdir(), 'yf-web-native-'));
  writeFileSync(join(dir, 'input.txt'), touches || '');
  const args = ['--seed', String(seed), '--lang', lang, '--frames', String(frames),
    '--save', join(dir, 'save.db'), '--input', join(dir, 'input.txt'),
    '--record', join(dir, 'run.rec'), '--screenshot', join(dir, 'frame.png'), '--scale', '2',
    '--assets', join(nativeBuild, 'assets')];
  if (scene) args.push('--scene', scene);
  execFileSync(join(nativeBuild, 'app/yarrowfell'), args, {
    env: { ...process.env, YARROWFELL_OFFSCREEN: '1', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'pipe'],
    timeout: 120000,
  });
  return readPng(readFileSync(join(dir, 'frame.png')));
}
