// The page's own manners in Debian's headless Chromium, held like a phone:
// a pull the player never released (a system gesture, a lost pointer
// capture, the window's focus gone, the phone turned, the page hidden) is
// cancelled and launches nothing, and the recording says so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as yf from './support.mjs';

let env;
before(async () => { env = await yf.openBrowser(); });
after(async () => { if (env) await env.close(); });

// The ways a finger is taken away, each done as the browser does it where a
// test can (a real lost capture, a real turn of the screen, a real hidden
// tab), or as the event the browser sends (pointercancel, blur).
const TAKEN_AWAY = {
  async pointercancel(page) {
    await page.evaluate(() => {
      const c = document.getElementById('canvas');
      c.dispatchEvent(new PointerEvent('pointercancel',
        { pointerId: window.yfTestPointer, isPrimary: true, pointerType: 'touch', bubbles: true }));
    });
  },
  async lostCapture(page) {
    await page.evaluate(() => {
      document.getElementById('canvas').releasePointerCapture(window.yfTestPointer);
    });
  },
  async blur(page) {
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  },
  async turned(page) {
    await page.setViewport({ ...yf.PHONE.viewport, width: 844, height: 390, isLandscape: true });
    // The drawing buffer turned with the screen (its size is the page's: at
    // most two pixels a design point).
    await page.waitForFunction(() => { const [w, h] = yf.status().output; return w > h; },
      { timeout: 10000 });
  },
  async hidden(page, context) {
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10000 });
    await page.bringToFront();
    await other.close();
    await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 10000 });
  },
};

test('a pull taken away before the lift launches nothing and is recorded as cancelled',
  async () => {
    for (const way of [...Object.keys(TAKEN_AWAY), 'lifted']) {
      const p = await yf.phonePage(env, '?seed=7&lang=en&manual=1');
      const { page, context } = p;
      await page.evaluate(() => {
        document.getElementById('canvas').addEventListener('pointerdown',
          (e) => { window.yfTestPointer = e.pointerId; });
      });
      await page.tap('#play');
      await yf.step(page, 60);
      assert.equal((await yf.status(page)).scene, 'BattleTutorial');
      // A long pull down-left of the hero, held.
      const a = await yf.toCss(page, 100, 150);
      const b = await yf.toCss(page, 40, 110);
      await page.touchscreen.touchStart(a.x, a.y);
      await yf.step(page, 1);
      for (let i = 1; i <= 4; i++) {
        await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
        await yf.step(page, 1);
      }
      const held = await yf.status(page);
      if (way !== 'lifted') await TAKEN_AWAY[way](page, context);
      await page.touchscreen.touchEnd();  // the lift that may still come is no launch
      await yf.step(page, 40);
      const after = await yf.status(page);
      const lines = after.touches.trim().split('\n');
      const last = lines.at(-1);
      if (way === 'lifted') {
        // The same pull lifted dashes the hero: the check below can tell.
        assert.match(last, / ended /, way);
        assert.notDeepEqual(after.player, held.player, 'a lifted pull moves the hero');
      } else {
        assert.match(last, / cancelled /, `${way}: ${after.touches}`);
        assert.equal(lines.filter((l) => / ended /.test(l)).length, 0, `${way}: ${after.touches}`);
        assert.deepEqual(after.player, held.player, `${way}: the hero moved`);
      }
      assert.deepEqual(p.errors, [], `${way}: the page logged errors`);
      await context.close();
    }
  });

// A page in phone emulation at `query`, its storage holding `save` (the
// save item's text) before the game reads it.
async function openAt(query, save) {
  const context = await env.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.emulate(yf.PHONE);
  if (save) {
    await page.evaluateOnNewDocument((text) => localStorage.setItem('yarrowfell.save', text), save);
  }
  await page.goto(env.base + query, { waitUntil: 'load' });
  await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
  return { page, context, errors };
}

// What the game logs of a refused option (a warning, shown on the page too).
const refusals = (errors) => errors.filter((e) => !/Page option ignored|is not open yet/.test(e));

const notice = (page) => page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));

test('the address\'s options are values: a bad one is refused on the page, the rest kept',
  async () => {
    const cases = [
      // what, query, the refusal shown (a part of it), the first screen, whether the CPU plays
      ['a seed of --autoplay', '?seed=--autoplay&scene=endless', /seed needs a whole number/,
        'BattleEndless', false],
      ['the CPU player asked for', '?autoplay=1&scene=endless&seed=3', null, 'BattleEndless', true],
      ['a screen there is not', '?scene=nowhere&lang=en', /unknown screen "nowhere"/,
        'BattleTutorial', false],
      ['a stage the title shows locked', '?scene=stage1&seed=3', /"stage1" is not open yet/,
        'BattleTutorial', false],
      ['a language there is not, beside a good seed', '?lang=xx&seed=5&scene=title',
        /--lang must be en or ja/, 'Title', false],
    ];
    for (const [what, query, refusal, scene, cpu] of cases) {
      const p = await openAt(`${query}&manual=1`);
      const { page } = p;
      const shown = await notice(page);
      if (refusal) assert.match(shown, refusal, what); else assert.equal(shown, '', what);
      await page.tap('#play');
      await yf.step(page, 240);
      const s = await yf.status(page);
      assert.equal(s.scene, scene, what);
      assert.equal(s.touches !== '', cpu, `${what}: the CPU player ${cpu ? 'did not play' : 'played'}`);
      assert.deepEqual(refusals(p.errors), [], `${what}: the page logged errors`);
      await p.context.close();
    }
  });

test('a test run starts from the player\'s save and keeps nothing in it', async () => {
  // 30 defeats open stage 1 but not stage 2.
  const save = 'yarrowfell save 1\ni 9273 30\nend\n';
  const cases = [
    // query, the first screen, whether the save item may change
    ['?scene=stage1&seed=3&autoplay=1', 'BattleStage', false],
    ['?scene=stage2&seed=3&autoplay=1', 'Title', false],
    ['?scene=endless&seed=3&autoplay=1&keep=1', 'BattleEndless', true],
  ];
  for (const [query, scene, kept] of cases) {
    const p = await openAt(`${query}&manual=1`, save);
    const { page } = p;
    await page.tap('#play');
    await yf.step(page, 5);
    assert.equal((await yf.status(page)).scene, scene, query);
    await yf.step(page, 1200);  // the CPU player defeats enemies; the game saves
    const s = await yf.status(page);
    // Hiding the page writes the save, as a phone switching apps does.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal((await yf.status(page)).background, true, query);
    const item = await page.evaluate(() => localStorage.getItem('yarrowfell.save'));
    if (kept) {
      assert.notEqual(item, save, `${query}: keep=1 saves the run`);
      assert.ok(s.kills > 30, `${query}: the CPU player defeated nobody`);
    } else {
      assert.equal(item, save, `${query}: the test run wrote into the player's save`);
    }
    assert.deepEqual(refusals(p.errors), [], `${query}: the page logged errors`);
    await p.context.close();
  }
});

// The bytes a page and its service worker take from the network, from the
// browser's own network events: every answer, whether it came from the
// network and how many bytes it took on the wire (headers and body, gzipped
// as sent). The worker is watched from its start, before its first fetch.
async function watchNetwork(page, throttle) {
  const loads = new Map();
  const wire = new Map();
  const watch = async (session, who) => {
    session.on('Network.responseReceived', (e) => {
      loads.set(`${who} ${e.requestId}`, { who, url: e.response.url, status: e.response.status,
        fromWorker: e.response.fromServiceWorker, fromCache: e.response.fromDiskCache,
        encoding: (e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'] || ''),
        bytes: 0, finished: false });
    });
    // The status as it came over the wire: a 304 the browser answered from
    // its own copy is reported above as that copy's 200.
    session.on('Network.responseReceivedExtraInfo', (e) => {
      wire.set(`${who} ${e.requestId}`, e.statusCode);
    });
    session.on('Network.loadingFinished', (e) => {
      const l = loads.get(`${who} ${e.requestId}`);
      if (l) { l.bytes = e.encodedDataLength; l.finished = true; }
    });
    await session.send('Network.enable');
    if (throttle) await session.send('Network.emulateNetworkConditions', throttle);
  };
  const browserSession = await page.browser().target().createCDPSession();
  const workers = [];
  browserSession.on('Target.attachedToTarget', async (e) => {
    if (e.targetInfo.type !== 'service_worker') return;
    const session = browserSession.connection().session(e.sessionId);
    workers.push(watch(session, 'worker').then(() =>
      session.send('Runtime.runIfWaitingForDebugger')).catch(() => {}));
  });
  await browserSession.send('Target.setAutoAttach',
    { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
  await watch(await page.createCDPSession(), 'page');
  return {
    loads,
    async stop() {
      await Promise.all(workers);
      await browserSession.detach().catch(() => {});
    },
    // What came from the network: neither the worker's cache nor the browser's.
    fromNetwork() {
      return [...loads.entries()].filter(([, l]) => !l.fromWorker && !l.fromCache)
        .map(([key, l]) => ({ ...l, status: wire.get(key) || l.status }));
    },
  };
}

const nameOf = (url) => new URL(url).pathname.replace(/^\//, '') || 'index.html';

test('the first visit downloads each file once, gzipped, and "Tap to play" comes when the game can start',
  async () => {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.emulate(yf.PHONE);
    // The veil as the player sees it, every 20 ms from the page's first script on.
    await page.evaluateOnNewDocument(() => {
      window.veilSeen = [];
      const look = () => {
        const play = document.getElementById('play');
        if (play) {
          window.veilSeen.push({ play: !play.hidden, ready: !!(window.yf && window.yf.ready),
            text: document.getElementById('loading').textContent });
        }
      };
      setInterval(look, 20);
    });
    // A phone's slow link (9 Mbit/s down, 40 ms), so the download takes a while.
    const net = await watchNetwork(page, { offline: false, latency: 40,
      downloadThroughput: 9e6 / 8, uploadThroughput: 2e6 / 8 });
    await page.goto(env.base + '?manual=1', { waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length >= 10, { timeout: 30000 });
    await net.stop();

    const fetched = net.fromNetwork().filter((l) => l.status === 200);
    const times = {};
    for (const l of fetched) times[nameOf(l.url)] = (times[nameOf(l.url)] || 0) + 1;
    const listed = JSON.stringify(net.fromNetwork().map((l) => [nameOf(l.url), l.who, l.status, l.bytes]));
    for (const [name, n] of Object.entries(times)) assert.equal(n, 1, `${name} came ${n} times: ${listed}`);
    for (const name of ['index.html', 'page.js', 'yarrowfell.js', 'yarrowfell.wasm', 'yarrowfell.data']) {
      assert.equal(times[name], 1, `${name} was not downloaded`);
    }
    for (const l of fetched.filter((f) => /\.(js|wasm|data)$/.test(f.url))) {
      assert.equal(l.encoding, 'gzip', `${nameOf(l.url)} came without gzip`);
    }
    const total = net.fromNetwork().reduce((sum, l) => sum + l.bytes, 0);
    assert.ok(total <= 2.5e6, `the first visit took ${total} bytes`);
    const seen = await page.evaluate(() => window.veilSeen);
    assert.ok(seen.length > 10, 'the veil was not watched');
    assert.ok(seen.every((s) => !s.play || s.ready), '"Tap to play" was shown before the game could start');
    assert.ok(seen.some((s) => !s.ready && /Loading… \d+ %/.test(s.text)),
      `no progress was shown: ${JSON.stringify(seen.map((s) => s.text))}`);
    assert.ok(seen.at(-1).play, '"Tap to play" did not come');
    console.log(`first visit: ${total} bytes from the network; ${JSON.stringify(times)}`);

    // The second visit takes the game from the worker: a few hundred bytes.
    const again = await watchNetwork(page);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    await again.stop();
    const second = again.fromNetwork().reduce((sum, l) => sum + l.bytes, 0);
    assert.ok(second < 20000, `the second visit took ${second} bytes: ` +
      JSON.stringify(again.fromNetwork().map((l) => [nameOf(l.url), l.who, l.status, l.bytes])));
    assert.deepEqual(errors, []);
    await context.close();
  });

test('a new build waits while a battle runs and is taken at the next title screen', async () => {
  // A copy of the site, served apart, that a new build can replace.
  const { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } = await import('node:fs');
  const { join } = await import('node:path');
  const { tmpdir } = await import('node:os');
  const { startServer } = await import('../../platform/web/serve.mjs');
  const dir = mkdtempSync(join(tmpdir(), 'yf-site-'));
  cpSync(yf.site, dir, { recursive: true });
  const { server, port } = await startServer(dir, 0);
  const context = await env.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate(yf.PHONE);
    await page.goto(`http://127.0.0.1:${port}/?scene=endless&seed=3&manual=1`, { waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
      (await (await caches.open((await caches.keys())[0])).keys()).length >= 10, { timeout: 30000 });
    const [oldCache] = await page.evaluate(() => caches.keys());
    await page.tap('#play');
    await yf.step(page, 60);
    assert.equal((await yf.status(page)).scene, 'BattleEndless');
    await page.evaluate(() => { window.sameLoad = true; });

    // The new build: another worker (its cache has another name).
    const sw = join(dir, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/yarrowfell-([0-9a-f]+)/, 'yarrowfell-$1new'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration()
      .then((r) => r && r.waiting !== null), { timeout: 30000 });
    // In the battle it waits: the page stays, its files the old build's.
    await new Promise((r) => setTimeout(r, 2500));
    await yf.step(page, 30);
    assert.equal(await page.evaluate(() => window.sameLoad), true, 'the page reloaded mid-battle');
    assert.equal((await yf.status(page)).scene, 'BattleEndless');
    assert.ok((await page.evaluate(() => caches.keys())).includes(oldCache), 'the old copy went');
    assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((r) => r.waiting !== null)), true, 'the new build took over mid-battle');

    // Back on the title, the new build takes over and the page starts again with it.
    await page.keyboard.press('Escape');
    await yf.step(page, 90);
    assert.equal((await yf.status(page)).scene, 'Title');
    await page.waitForFunction(() => window.sameLoad === undefined && window.yf && window.yf.ready,
      { timeout: 30000, polling: 200 });
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`${oldCache}new`]);
  } finally {
    await context.close();
    await new Promise((r) => server.close(r));
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a battle keeps the screen awake; pause, menus and hiding let it sleep; a refusal changes nothing',
  async () => {
    for (const refuse of [false, true]) {
      const context = await env.browser.createBrowserContext();
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      await page.emulate(yf.PHONE);
      // The browser's wake lock, standing in for a phone's: it counts what the page asks.
      await page.evaluateOnNewDocument((no) => {
        window.locks = { held: 0, asked: 0 };
        const wakeLock = {
          request(kind) {
            window.locks.asked++;
            if (no || kind !== 'screen') return Promise.reject(new DOMException('no', 'NotAllowedError'));
            window.locks.held++;
            const lock = new EventTarget();
            lock.release = () => { window.locks.held--; lock.dispatchEvent(new Event('release')); return Promise.resolve(); };
            return Promise.resolve(lock);
          },
        };
        Object.defineProperty(Navigator.prototype, 'wakeLock', { get: () => wakeLock, configurable: true });
      }, refuse);
      await page.goto(env.base + '?scene=endless&seed=4&lang=en&manual=1', { waitUntil: 'load' });
      await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
      const held = async (n, what) => {
        await page.waitForFunction((k) => window.locks.held === k, { timeout: 20000, polling: 100 }, n)
          .catch(async () => assert.fail(`${what}: ${JSON.stringify(await page.evaluate(() => window.locks))}`));
      };
      await page.tap('#play');
      await yf.step(page, 120);
      await held(0, 'before the fight');
      await yf.tap(page, 156, 166);  // fight
      await yf.step(page, 60);
      if (refuse) {
        await page.waitForFunction(() => window.locks.asked > 0, { timeout: 20000, polling: 100 });
        await yf.step(page, 60);
        assert.equal(await yf.step(page, 30), 30, 'a refused wake lock stopped the game');
        assert.equal(await page.evaluate(() => window.locks.asked), 1, 'asked again and again');
        assert.deepEqual(errors, []);
        await context.close();
        continue;
      }
      await held(1, 'in the battle');
      await yf.tap(page, 68, 282);  // pause
      await yf.step(page, 10);
      await held(0, 'paused');
      await yf.tap(page, 68, 282);  // and on again
      await yf.step(page, 10);
      await held(1, 'resumed');
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await held(0, 'hidden');
      assert.deepEqual(errors, []);
      await context.close();
    }
  });

test('the veils speak the game\'s language and keep clear of the phone\'s notch and home bar',
  async (t) => {
    for (const [query, play, again] of [['?lang=ja', 'タップしてスタート', 'もう一度遊ぶ'],
      ['?lang=en', 'Tap to play', 'Play again']]) {
      const p = await yf.phonePage(env, `${query}&manual=1`);
      const texts = await p.page.evaluate(() => [document.getElementById('play').textContent,
        document.getElementById('again').textContent, document.documentElement.lang]);
      assert.deepEqual(texts, [play, again, query.slice(6)], query);
      await p.context.close();
    }
    const p = await yf.phonePage(env, '?manual=1');
    const { page } = p;
    const cdp = await page.createCDPSession();
    const insets = { top: 47, bottom: 34, left: 0, right: 12 };
    try {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    } catch (e) {
      t.diagnostic(`this browser can not emulate safe areas (${e.message}); the layout is not checked`);
      await p.context.close();
      return;
    }
    await page.tap('#play');
    const box = await page.evaluate(() => {
      const b = document.getElementById('fullscreen');
      b.hidden = false;
      const r = b.getBoundingClientRect(), v = getComputedStyle(document.getElementById('veil'));
      return { right: innerWidth - r.right, bottom: innerHeight - r.bottom,
        veil: [v.paddingTop, v.paddingBottom], glyph: b.querySelector('svg') !== null, text: b.textContent.trim() };
    });
    assert.ok(box.right >= insets.right && box.bottom >= insets.bottom, JSON.stringify(box));
    assert.deepEqual(box.veil, ['47px', '34px']);
    assert.equal(box.glyph, true, 'the corner button is drawn');
    assert.equal(box.text, '', 'the corner button relies on a character a font may not have');
    await p.context.close();
  });
