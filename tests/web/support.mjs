// What the browser tests and the benchmark share: the site server, the three
// engines (Debian's Chromium, Firefox ESR and WebKitGTK) in phone emulation
// as far as each can, touches in design points, the page's status, and
// frames compared with the native program's at the design resolution.
//
// A test file runs its cases in every engine with engineTest(); each case
// gets a page whose API is the part of puppeteer's Page the tests use
// (evaluate, waitForFunction, tap, $eval, $, touchscreen, keyboard,
// screenshot, reload), on puppeteer-core for Chromium and Firefox (over
// WebDriver BiDi) and on selenium-webdriver for WebKit (classic WebDriver).
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test as nodeTest, before, after } from 'node:test';
import puppeteer from 'puppeteer-core';
import { Builder, Capabilities } from 'selenium-webdriver';
import { Command, Name } from 'selenium-webdriver/lib/command.js';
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

export const ENGINES = ['chromium', 'firefox', 'webkit'];
// The engines whose Web Audio runs on a machine without a sound server
// (Firefox's AudioContext then never leaves "suspended").
export const AUDIO_ENGINES = ['chromium', 'webkit'];
// The engines a run covers: YF_WEB_ENGINES=chromium,webkit picks some.
export const enginesWanted = () => (process.env.YF_WEB_ENGINES || ENGINES.join(','))
  .split(',').map((e) => e.trim()).filter(Boolean);

const asRoot = process.getuid?.() === 0;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// An X server of our own for the engines that draw WebGL only on a display
// (Firefox: none headless; WebKitGTK's MiniBrowser has no headless mode).
// Mesa's software rasteriser draws, as SwiftShader does for Chromium.
async function startXvfb() {
  const x = spawn(process.env.XVFB || 'Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1280x24',
    '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  x.stderr.on('data', (d) => { errors += d; });
  const display = await new Promise((resolveDisplay, reject) => {
    let out = '';
    const t = setTimeout(() => reject(new Error(`Xvfb gave no display in 20 s:\n${errors}`)), 20000);
    x.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) { clearTimeout(t); resolveDisplay(`:${out.trim()}`); }
    });
    x.on('exit', (code) => { clearTimeout(t); reject(new Error(`Xvfb exited (${code}):\n${errors}`)); });
  });
  return {
    env: { DISPLAY: display, LIBGL_ALWAYS_SOFTWARE: '1' },
    stop: () => new Promise((r) => { if (x.exitCode !== null) r(); else { x.once('exit', r); x.kill(); } }),
  };
}

const freePort = () => new Promise((resolvePort, reject) => {
  const s = createServer();
  s.on('error', reject);
  s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolvePort(port)); });
});

// WebKit's classic WebDriver reports no console. The harness's server puts
// a prelude before the page's own scripts that keeps what the page logs
// (and the errors it throws) for the test to read, and runs a test's setup.
const PRELUDE = `(function () {
  var kept = window.yfHarnessLog = [];
  ['log', 'info', 'warn', 'error'].forEach(function (k) {
    var o = console[k];
    console[k] = function () {
      kept.push([k, Array.prototype.map.call(arguments, String).join(' ')]);
      return o.apply(console, arguments);
    };
  });
  addEventListener('error', function (e) { kept.push(['pageerror', String(e.message)]); });
  addEventListener('unhandledrejection', function (e) { kept.push(['pageerror', String(e.reason)]); });
})();`;

// Every engine reaches the site through this proxy: it puts the prelude in
// for WebKit and, while `state.offline`, fails every request as a lost
// network does (the engines have no common switch for that).
function startProxy(port, state) {
  const proxy = createServer((req, res) => {
    if (state.offline) {
      req.socket.destroy();
      return;
    }
    const page = ['/', '/index.html'].includes(new URL(req.url, 'http://127.0.0.1').pathname);
    const headers = { ...req.headers };
    // The page the prelude goes into comes plain, not gzipped.
    if (state.prelude && page) delete headers['accept-encoding'];
    const up = request({ host: '127.0.0.1', port, path: req.url, method: req.method, headers },
      (answer) => {
        if (!state.prelude || answer.statusCode !== 200 || !page) {
          res.writeHead(answer.statusCode, answer.headers);
          answer.pipe(res);
          return;
        }
        const parts = [];
        answer.on('data', (d) => parts.push(d));
        answer.on('end', () => {
          const setup = state.setup ? `(${state.setup})();` : '';
          const html = Buffer.concat(parts).toString('utf8')
            .replace('<head>', `<head>\n<script>${PRELUDE}${setup}</script>`);
          const headers = { ...answer.headers, 'content-length': Buffer.byteLength(html) };
          res.writeHead(200, headers);
          res.end(req.method === 'HEAD' ? undefined : html);
        });
      });
    up.on('error', () => { res.writeHead(502).end(); });
    req.pipe(up);
  });
  return new Promise((r) => proxy.listen(0, '127.0.0.1', () => r(proxy)));
}

// Chromium: headless, WebGL through SwiftShader, nothing fetched behind
// the tests' back.
async function launchChromium() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=user-gesture-required', '--disable-background-timer-throttling',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (asRoot) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 120000,
  });
}

// Firefox ESR over WebDriver BiDi, on the X server: headless it gives no WebGL.
async function launchFirefox(display) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false,
    env: { ...process.env, ...display.env, MOZ_CRASHREPORTER_DISABLE: '1' },
    extraPrefsFirefox: {
      // As Chromium's flags: no update, telemetry or suggestion fetched.
      'app.update.enabled': false, 'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false, 'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false, 'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
    },
    protocolTimeout: 120000,
  });
}

const ready = 'window.yf && window.yf.ready';

// A browser of one engine and the site's server; open() gives a page in
// phone emulation, in a context of its own (empty storage), that keeps its
// console lines and errors.
export async function openEngine(engine = 'chromium') {
  const { server, port: sitePort } = await startServer(site, 0);
  const closing = [() => new Promise((r) => server.close(r))];
  const state = { setup: null, offline: false, prelude: engine === 'webkit', open: [] };
  try {
    const proxy = await startProxy(sitePort, state);
    closing.push(() => new Promise((r) => { proxy.closeAllConnections?.(); proxy.close(r); }));
    const port = proxy.address().port;
    if (engine === 'chromium' || engine === 'firefox') {
      let display = null;
      if (engine === 'firefox') {
        display = await startXvfb();
        closing.push(display.stop);
      }
      const browser = engine === 'chromium' ? await launchChromium() : await launchFirefox(display);
      closing.push(() => browser.close());
      return puppeteerEnv(engine, browser, port, state, closing);
    }
    if (engine === 'webkit') return await webkitEnv(port, state, closing);
    throw new Error(`no engine "${engine}" (${ENGINES.join(', ')})`);
  } catch (e) {
    for (const c of closing.reverse()) await c().catch(() => {});
    throw e;
  }
}

const closeAll = async (closing) => {
  for (const c of [...closing].reverse()) await c();
};

// What every engine's env offers besides open(): the network cut and back.
const common = (state) => ({
  offline(on) { state.offline = on; },
});

function puppeteerEnv(engine, browser, port, state, closing) {
  const env = {
    ...common(state),
    engine, browser, port, base: `http://127.0.0.1:${port}/`,
    // The page's size (CSS pixels, device pixels per one).
    screen: { width: 390, height: 844, dpr: 3 },
    // Whether Web Audio runs here (AUDIO_ENGINES).
    audio: AUDIO_ENGINES.includes(engine),
    async open(query = '', { setup } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const errors = [];
      const lines = [];
      page.on('console', (m) => {
        lines.push(m.text());
        if (m.type() === 'error') errors.push(m.text());
      });
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.emulate(PHONE);
      if (setup) await page.evaluateOnNewDocument(setup);
      await page.goto(env.base + query, { waitUntil: 'load' });
      await page.waitForFunction(ready, { timeout: 60000 });
      return { engine, page, context, errors, lines };
    },
    close: () => closeAll(closing),
  };
  return env;
}

// WebKit: Debian's WebKitWebDriver starts WebKitGTK's MiniBrowser, one
// session a page (a fresh, empty storage each), in a window of the size of
// WEBKIT_PAGE; the device pixel ratio stays 1, and a touch arrives as the
// mouse (WebKitGTK emulates no touch screen).
async function webkitEnv(port, state, closing) {
  const display = await startXvfb();
  closing.push(display.stop);
  const base = `http://127.0.0.1:${port}/`;
  const caps = new Capabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': {
      binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      args: ['--automation', '--autoplay-policy=deny'],
    },
  });
  // A session that does not start in time (MiniBrowser lost on its way up
  // under load) is given up with its driver and tried once more.
  const startSession = async () => {
    for (let attempt = 1; ; attempt++) {
      const driver = await startWebKitDriver(display);
      try {
        const session = await Promise.race([
          new Builder().usingServer(driver.url).withCapabilities(caps).build(),
          sleep(60000).then(() => { throw new Error(`no WebKit session in 60 s:\n${driver.errors()}`); }),
        ]);
        return { session, driver };
      } catch (e) {
        await driver.stop();
        if (attempt === 2) throw e;
      }
    }
  };
  const env = {
    ...common(state),
    engine: 'webkit', port, base,
    screen: { ...WEBKIT_PAGE, dpr: 1 },
    audio: AUDIO_ENGINES.includes('webkit'),
    async open(query = '', { setup } = {}) {
      // One session at a time: the page a failed case left open goes first.
      for (const c of state.open.splice(0)) await c.close().catch(() => {});
      state.setup = setup ? String(setup) : null;
      const { session, driver } = await startSession();
      const page = new WebDriverPage(session);
      let closed = false;
      const context = {
        async close() {
          if (closed) return;
          closed = true;
          try {
            await page.pull().catch(() => {});
            await session.quit();
          } finally {
            await driver.stop();
          }
        },
      };
      state.open.push(context);
      try {
        await page.goto(base + query);
        await fitWindow(session, page);
        await page.waitForFunction(ready, { timeout: 60000 });
      } catch (e) {
        await context.close().catch(() => {});
        throw e;
      }
      return { engine: 'webkit', page, context, errors: page.errors, lines: page.lines };
    },
    close: () => closeAll(closing),
  };
  return env;
}

// Debian's WebKitWebDriver on a free port, one for each session.
async function startWebKitDriver(display) {
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`],
    { env: { ...process.env, ...display.env }, stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  driver.stderr.on('data', (d) => { errors = (errors + d).slice(-4000); });
  const stop = () => new Promise((r) => {
    if (driver.exitCode !== null || driver.signalCode !== null) { r(); return; }
    driver.once('exit', r);
    driver.kill();
  });
  const url = `http://127.0.0.1:${port}`;
  for (let i = 0; ; i++) {
    try {
      if ((await fetch(`${url}/status`)).ok) break;
    } catch {}
    if (i > 100 || driver.exitCode !== null) {
      await stop();
      throw new Error(`WebKitWebDriver did not start:\n${errors}`);
    }
    await sleep(100);
  }
  return { url, stop, errors: () => errors };
}

// WebKit's page: upright, three times the design canvas wide (GTK keeps
// the window wider than a phone's 390 points), so that the game draws at
// a whole scale as on the phones emulated in the other engines, with bars.
const WEBKIT_PAGE = { width: 600, height: 1000 };

async function fitWindow(session, page) {
  const window = session.manage().window();
  let rect = { width: WEBKIT_PAGE.width, height: WEBKIT_PAGE.height };
  for (let i = 0; i < 4; i++) {
    await window.setRect(rect);
    // The page takes the new size a moment after the window.
    let inner;
    for (let k = 0; k < 40; k++) {
      inner = await page.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === WEBKIT_PAGE.width && inner[1] === WEBKIT_PAGE.height) return;
      await sleep(50);
    }
    rect = { width: rect.width + WEBKIT_PAGE.width - inner[0], height: rect.height + WEBKIT_PAGE.height - inner[1] };
  }
  throw new Error(`WebKit's page is not ${WEBKIT_PAGE.width} x ${WEBKIT_PAGE.height}`);
}

// The W3C WebDriver names of the keys the tests press.
const KEYS = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Shift: '\uE008', Space: ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  F2: '\uE032', Backspace: '\uE003', Control: '\uE009', Alt: '\uE00A',
};
const keyValue = (k) => KEYS[k] || k;

// The puppeteer Page calls the tests make, over classic WebDriver. Scripts
// run as functions with their arguments (a promise is waited for); the
// page's console is read back after every call.
class WebDriverPage {
  constructor(session) {
    this.session = session;
    this.errors = [];
    this.lines = [];
    const actions = (source) => session.execute(new Command(Name.ACTIONS).setParameter('actions', [source]));
    const finger = (steps) => actions({ type: 'pointer', id: 'finger',
      parameters: { pointerType: 'touch' }, actions: steps });
    const at = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 });
    this.touchscreen = {
      touchStart: (x, y) => finger([at(x, y), { type: 'pointerDown', button: 0 }]),
      touchMove: (x, y) => finger([at(x, y)]),
      touchEnd: () => finger([{ type: 'pointerUp', button: 0 }]),
      tap: (x, y) => finger([at(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
    };
    const keys = (steps) => actions({ type: 'key', id: 'keys', actions: steps });
    this.keyboard = {
      down: (k) => keys([{ type: 'keyDown', value: keyValue(k) }]),
      up: (k) => keys([{ type: 'keyUp', value: keyValue(k) }]),
      press: (k) => keys([{ type: 'keyDown', value: keyValue(k) }, { type: 'keyUp', value: keyValue(k) }]),
    };
  }

  // What the page logged since the last call.
  async pull() {
    const got = await this.session.executeScript(
      'return window.yfHarnessLog ? window.yfHarnessLog.splice(0) : []');
    for (const [kind, text] of got) {
      if (kind !== 'pageerror') this.lines.push(text);
      if (kind === 'error' || kind === 'pageerror') this.errors.push(text);
    }
  }

  // The result comes back as JSON text, and is kept in the page too: now
  // and then, under load, WebKit's driver says it "could not parse" a
  // result the script gave, and the script must not run twice (a step).
  async evaluate(fn, ...args) {
    const id = (this.calls = (this.calls || 0) + 1);
    const call = typeof fn === 'function' ? `(${fn}).apply(null, arguments)` : `(${fn})`;
    let text;
    try {
      text = await this.session.executeScript(`return Promise.resolve(${call}).then(function (v) {
        var t = JSON.stringify(v === undefined ? null : v);
        window.yfHarnessLast = [${id}, t];
        return t;
      });`, ...args);
    } catch (e) {
      if (!/could not parse script result/i.test(e.message)) throw e;
      for (let i = 0; text === undefined; i++) {
        const last = await this.session.executeScript('return window.yfHarnessLast || null');
        if (last && last[0] === id) text = last[1];
        else if (i > 100) throw e;
        else await sleep(50);
      }
    }
    await this.pull();
    return JSON.parse(text);
  }

  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(fn, ...args);
      if (v) return v;
      if (Date.now() > end) throw new Error(`waiting for ${String(fn).slice(0, 80)} failed: ${timeout} ms`);
      await sleep(50);
    }
  }

  async $(selector) {
    return (await this.evaluate((s) => document.querySelector(s) !== null, selector)) ? selector : null;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(`(${fn})(document.querySelector(${JSON.stringify(selector)}), ...${JSON.stringify(args)})`);
  }

  // A tap in the middle of the element, as puppeteer's.
  async tap(selector) {
    const c = await this.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }, selector);
    await this.touchscreen.tap(c[0], c[1]);
    await this.pull();
  }

  async screenshot() {
    return Buffer.from(await this.session.takeScreenshot(), 'base64');
  }

  async goto(address) {
    await this.session.get(address);
  }

  async reload() {
    await this.pull();
    await this.session.navigate().refresh();
  }
}

// A case to run in each engine wanted: engineTest(name, [options,] fn)
// calls fn(env) with the engine's env (env.engine, env.open(query,
// { setup }), env.offline(on), env.screen, env.audio). options.engines
// names the engines a case runs in when the others can not drive what it
// needs. Chromium runs every case; Firefox and WebKit, which cost more
// here (software GL on a display, a browser started for each WebKit page),
// run the cases marked options.core unless YF_WEB_FULL=1: the ones where
// engines differ (layout, full screen, sound, drawing against the native
// frames, storage across a reload, offline, keys, the lost context). The
// cases of a file are grouped by engine, one browser a group.
const queued = [];
const full = process.env.YF_WEB_FULL === '1';
export function engineTest(name, options, fn) {
  if (typeof options === 'function') { fn = options; options = {}; }
  if (queued.length === 0) queueMicrotask(registerEngineSuites);
  queued.push({ name, options, fn });
}

function registerEngineSuites() {
  const cases = queued.splice(0);
  for (const engine of enginesWanted()) {
    const mine = cases.filter((c) => (c.options.engines || ENGINES).includes(engine) &&
      (engine === 'chromium' || full || c.options.core));
    if (mine.length === 0) continue;
    describe(engine, () => {
      let env;
      before(async () => { env = await openEngine(engine); });
      after(async () => { if (env) await env.close(); });
      for (const c of mine) nodeTest(c.name, () => c.fn(env));
    });
  }
}

// Chromium alone, as the boards test and the benchmark use it.
export const openBrowser = () => openEngine('chromium');

// A page in phone emulation that collects console errors and page errors.
export const phonePage = (env, query = '') => env.open(query);

export const DESIGN_W = 200;
export const DESIGN_H = 300;

export const status = (page) => page.evaluate(() => window.yf.status());
// `n` frames, ten at a time: WebKit ends a session whose page keeps a
// script running for seconds (a long run of frames on a loaded machine),
// as a hung page.
export async function step(page, n) {
  let done = 0;
  for (let left = n; left > 0; left -= 10) {
    done += await page.evaluate((k) => window.yf.step(k), Math.min(10, left));
  }
  return done;
}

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

// The page's picture as a PNG, once the frames the test stepped are on the
// screen: a canvas drawn between two of the browser's frames shows at the
// next one (Firefox's screenshot would take the one before).
export async function shot(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return readPng(await page.screenshot());
}

export function writeDesignPng(file, pixels) {
  const png = new PNG({ width: DESIGN_W, height: DESIGN_H });
  for (let i = 0; i < DESIGN_W * DESIGN_H; i++) {
    png.data[i * 4] = pixels[i * 3]; png.data[i * 4 + 1] = pixels[i * 3 + 1];
    png.data[i * 4 + 2] = pixels[i * 3 + 2]; png.data[i * 4 + 3] = 255;
  }
  writeFileSync(file, PNG.sync.write(png));
}

// The native program runs without a display even where the tests run on one.
const nativeEnv = { ...process.env, YARROWFELL_OFFSCREEN: '1', SDL_AUDIODRIVER: 'dummy' };
delete nativeEnv.DISPLAY;
delete nativeEnv.WAYLAND_DISPLAY;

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
    env: nativeEnv,
    stdio: ['ignore', 'pipe', 'pipe'],
    timeout: 120000,
  });
  return readPng(readFileSync(join(dir, 'frame.png')));
}
