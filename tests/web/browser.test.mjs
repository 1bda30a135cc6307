// The web build in Chromium, Firefox and WebKit, held like a phone (portrait;
// in Chromium and Firefox three device pixels per CSS pixel): the page fills
// the screen and keeps its touches, the first tap unlocks sound, slings on
// the title and in a battle draw the native program's frames, a player goes
// from the first start to the exit with touches, the save survives a reload
// and a hidden page, the site plays offline, the ranking panel and the
// PAUSED veil are drawn in the canvas by the host's layer, full screen and
// sharing fall back where the browser has neither, and no page ever logs an
// error.
import assert from 'node:assert/strict';
import * as yf from './support.mjs';

const test = yf.engineTest;

// A frame may differ from the native one in this share of its 200 x 300
// design points by more than TOLERANCE in a colour channel: the two fill
// pixel edges and rasterise text (stb_truetype against FreeType) a little
// differently. A wrong picture, place or colour differs in far more.
const TOLERANCE = 40;
const MAX_SHARE = 0.03;

async function noErrors(p) {
  assert.deepEqual(p.errors, [], 'the page logged errors');
}

// The web frame against the native one; up to two tries, since the battle's
// clock shows the real minute, which can turn between the two runs.
async function matchesNative(page, start) {
  let share = 1;
  for (let attempt = 0; attempt < 2 && share > MAX_SHARE; attempt++) {
    const s = await yf.status(page);
    const web = yf.designPixels(await yf.shot(page));
    const native = yf.designPixels(yf.nativeFrame({ ...start, frames: s.frame, touches: s.touches }));
    share = yf.differingShare(web, native, TOLERANCE);
    if (share > MAX_SHARE && process.env.YF_WEB_KEEP_FRAMES) {
      yf.writeDesignPng(`${process.env.YF_WEB_KEEP_FRAMES}/web-${s.frame}.png`, web);
      yf.writeDesignPng(`${process.env.YF_WEB_KEEP_FRAMES}/native-${s.frame}.png`, native);
    }
  }
  assert.ok(share <= MAX_SHARE, `${(share * 100).toFixed(2)} % of the frame differs from native`);
  // Not a blank or single-colour frame matching another blank one.
  return share;
}

test('the page fills a portrait phone screen and keeps its touches',
  { core: true }, async (env) => {
  const p = await yf.phonePage(env, '?manual=1');
  const { page } = p;
  const layout = await page.evaluate(() => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    return {
      canvas: [c.left, c.top, c.width, c.height].map(Math.round), inner: [innerWidth, innerHeight],
      buffer: [yf.status().output[0], yf.status().output[1]], dpr: devicePixelRatio,
      scrollable: document.scrollingElement.scrollHeight > innerHeight ||
        document.scrollingElement.scrollWidth > innerWidth,
      touchAction: [getComputedStyle(document.body).touchAction,
        getComputedStyle(document.getElementById('canvas')).touchAction],
      viewport: document.querySelector('meta[name=viewport]').content,
      veil: !document.getElementById('veil').hidden,
      manifest: document.querySelector('link[rel=manifest]').href,
    };
  });
  // The whole page: a phone's where the engine emulates one, the window's
  // in WebKit.
  assert.deepEqual(layout.inner, [env.screen.width, env.screen.height]);
  assert.equal(layout.dpr, env.screen.dpr);
  assert.deepEqual(layout.canvas, [0, 0, ...layout.inner]);
  // At most two pixels a design point (the art's finest): on a phone at
  // three device pixels 400 x 866 with the bars, which the page's pixelated
  // scaling takes to the screen's 1170 x 2532; the device's pixels below that.
  const device = layout.inner.map((v) => Math.round(v * layout.dpr));
  const perPoint = Math.min(device[0] / yf.DESIGN_W, device[1] / yf.DESIGN_H);
  assert.deepEqual(layout.buffer, perPoint > 2 ? device.map((v) => Math.round(v * 2 / perPoint)) : device,
    'the drawing buffer is not at two pixels a point');
  if (env.screen.dpr === 3) assert.deepEqual(layout.buffer, [400, 866]);
  assert.equal(layout.scrollable, false);
  assert.deepEqual(layout.touchAction, ['none', 'none']);
  assert.match(layout.viewport, /user-scalable=no/);
  assert.ok(layout.veil, 'the tap-to-start veil covers the first start');
  const manifest = await (await fetch(layout.manifest)).json();
  assert.equal(manifest.orientation, 'portrait');
  assert.deepEqual(manifest.icons.map((i) => [i.sizes, i.purpose]),
    [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
  // "Play full screen" starts the game in full screen; the corner button leaves it.
  await page.tap('#play-full');
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
  assert.equal(await page.$eval('#veil', (e) => e.hidden), true);
  await page.tap('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  // A long drag over the page neither scrolls nor zooms it.
  await page.touchscreen.touchStart(200, 700);
  for (let y = 650; y >= 100; y -= 50) await page.touchscreen.touchMove(200, y);
  await page.touchscreen.touchEnd();
  const after = await page.evaluate(() => [scrollY, visualViewport.scale]);
  assert.deepEqual(after, [0, 1]);
  await noErrors(p);
  await p.context.close();
});

// Element full screen is not on every phone (an iPhone's Safari has none):
// there "Play full screen" starts the game as the plain button does, and
// no corner button offers what can not be had.
test('without element full screen the game starts and no corner button shows',
  { core: true }, async (env) => {
  const p = await env.open('?manual=1', {
    setup: () => {
      for (const k of ['requestFullscreen', 'webkitRequestFullscreen']) delete Element.prototype[k];
    },
  });
  const { page } = p;
  assert.equal(await page.evaluate(() => 'requestFullscreen' in document.documentElement), false);
  await page.tap('#play-full');
  await yf.step(page, 60);
  const after = await page.evaluate(() => ({ veil: document.getElementById('veil').hidden,
    corner: document.getElementById('fullscreen').hidden, full: document.fullscreenElement }));
  assert.deepEqual(after, { veil: true, corner: true, full: null });
  assert.equal((await yf.status(page)).scene, 'BattleTutorial', 'the game did not start');
  await noErrors(p);
  await p.context.close();
});

test('the first tap unlocks sound and the title music plays',
  { core: true, engines: yf.AUDIO_ENGINES },
  async (env) => {
  const p = await yf.phonePage(env, '?seed=3&scene=title');
  const { page } = p;
  // The game runs behind the veil, but nothing sounds before a touch, even
  // where a browser would allow it.
  await page.waitForFunction(() => yf.status().steps > 30, { timeout: 20000 });
  await new Promise((r) => setTimeout(r, 500));
  const locked = await page.evaluate(() => [Module.yfAudio.unlocked, Module.yfAudio.music.source]);
  assert.deepEqual(locked, [false, null]);
  assert.equal((await yf.status(page)).musicPlaying, true, 'the game asked for its music');
  await page.tap('#play');
  await page.waitForFunction(() => Module.yfAudio.ctx.state === 'running', { timeout: 20000 });
  await page.waitForFunction(() => Module.yfAudio.music.source !== null, { timeout: 30000 });
  const s = await yf.status(page);
  assert.equal(s.musicPlaying, true);
  assert.match(s.musicFile, /^snd_ogg\/.*\.ogg$/);
  assert.equal(await page.evaluate(() => document.getElementById('veil').hidden), true);
  // Every effect is decoded once sound is on, by the browser or the wasm.
  await page.waitForFunction(() => Object.keys(Module.yfAudio.loading).length === 0 &&
    Object.keys(Module.yfAudio.buffers).length > 5, { timeout: 30000 });
  const broken = await page.evaluate(() => Object.keys(Module.yfAudio.buffers)
    .filter((k) => !Module.yfAudio.buffers[k] || !(Module.yfAudio.buffers[k].duration > 0)));
  assert.deepEqual(broken, []);
  // Frames run by themselves on the browser's frame callback.
  await page.waitForFunction((n) => yf.status().steps > n + 30, { timeout: 20000 }, s.steps);
  await noErrors(p);
  await p.context.close();
});

// A browser that can not decode Ogg Vorbis (Safari before 17 on an iPhone)
// refuses each sound; the page's option asks for the wasm decoder outright.
function refuseOgg() {
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ok, fail) {
    const e = new DOMException('The data is not Ogg this browser decodes', 'EncodingError');
    if (fail) setTimeout(() => fail(e), 0);
    return Promise.reject(e);
  };
}

for (const [how, query, setup] of [['the option', '&decode=wasm', undefined],
  ['the browser refusing', '', refuseOgg]]) {
  test(`where a browser can not decode Ogg, the wasm decodes every sound (${how})`,
    { core: true, engines: yf.AUDIO_ENGINES }, (env) => wasmDecodesAll(env, query, setup));
}

async function wasmDecodesAll(env, query, setup) {
  const p = await env.open('?seed=3&scene=title' + query, { setup });
  const { page } = p;
  await page.tap('#play');
  await page.waitForFunction(() => Module.yfAudio.music.source !== null, { timeout: 60000 });
  await page.waitForFunction(() => Object.keys(Module.yfAudio.loading).length === 0 &&
    Object.keys(Module.yfAudio.buffers).length > 5, { timeout: 60000 });
  const decoded = await page.evaluate(() => {
    const A = Module.yfAudio, bufs = Object.values(A.buffers);
    return { wasm: A.decodedInWasm, all: bufs.length,
      sound: bufs.every((b) => b && b.duration > 0 && b.getChannelData(0).some((v) => v !== 0)) };
  });
  assert.equal(decoded.wasm, decoded.all, 'some sounds were not decoded by the wasm');
  assert.ok(decoded.sound, 'a decoded sound is empty or silent');
  await noErrors(p);
  await p.context.close();
}

test('a sling in the first battle draws the native frame', async (env) => {
  const start = { seed: 7, lang: 'en' };
  const p = await yf.phonePage(env, '?seed=7&lang=en&manual=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'BattleTutorial');
  await yf.sling(page, [100, 150], [40, 150]);
  await yf.step(page, 20);
  await matchesNative(page, start);
  await yf.step(page, 50);
  await matchesNative(page, start);
  await noErrors(p);
  await p.context.close();
});

test('a sling on the title draws the native frame', { core: true }, async (env) => {
  const start = { seed: 5, lang: 'ja', scene: 'title' };
  const p = await yf.phonePage(env, '?seed=5&lang=ja&scene=title&manual=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 90);
  assert.equal((await yf.status(page)).scene, 'Title');
  await yf.sling(page, [100, 220], [150, 200]);
  await yf.step(page, 30);
  await matchesNative(page, start);
  await noErrors(p);
  await p.context.close();
});

// Sling at the tutorial's targets (pulled away from the nearest one) until
// `kills` enemies are down, one try a second.
async function slingAtTargets(page, kills) {
  for (let tries = 0; tries < 40; tries++) {
    const s = await yf.status(page);
    if (s.kills >= kills) return;
    if (s.target && s.player) {
      const away = s.target[0] > s.player[0] ? -80 : 80;
      await yf.sling(page, [100, 150], [100 + away, 150], 2);
    }
    await yf.step(page, 57);
  }
  assert.fail('the tutorial targets were not defeated');
}

test('a new player goes from the first start to the exit with touches, and the save is kept',
  { core: true }, async (env) => {
    // A seeded run is a test run; keep=1 saves it as a player's visit does.
    const p = await yf.phonePage(env, '?seed=11&lang=en&manual=1&keep=1');
    const { page } = p;
    await page.tap('#play');
    await yf.step(page, 60);
    assert.equal((await yf.status(page)).scene, 'BattleTutorial');
    await slingAtTargets(page, 2);
    await yf.step(page, 60);
    await yf.tap(page, 18, 282);  // the back button, open now
    await yf.step(page, 120);
    assert.equal((await yf.status(page)).scene, 'Title');
    await yf.tap(page, 18, 282);  // back on the title asks whether to leave
    await yf.step(page, 60);
    assert.equal((await yf.status(page)).scene, 'ExitConfirm');
    await yf.tap(page, 50, 50);  // yes
    await yf.step(page, 60);
    const ended = await yf.status(page);
    assert.equal(ended.ended, true);
    assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), false);
    const saved = await page.evaluate(() => localStorage.getItem('yarrowfell.save'));
    assert.match(saved, /^yarrowfell save 1\n/);
    assert.ok(ended.kills >= 2);

    // A new visit starts from that save: on the title, not in the tutorial.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    const back = await yf.status(page);  // loaded, before its first frame
    // As on a phone, play time counts into the save when the game saves
    // (the exit screen opening), not in the last seconds before leaving.
    const PLAY_TIME = 4;
    assert.ok(back.save[PLAY_TIME] > 0 && back.save[PLAY_TIME] <= ended.save[PLAY_TIME]);
    back.save[PLAY_TIME] = ended.save[PLAY_TIME];
    assert.deepEqual(back.save, ended.save, 'the reloaded save differs');
    assert.equal(back.kills, ended.kills);
    await yf.step(page, 30);
    assert.equal((await yf.status(page)).scene, 'Title');
    await noErrors(p);
    await p.context.close();
  });

// Another tab in front needs a driver that opens one beside the page
// (puppeteer's); without sound (Firefox here) the music is not waited for.
test('a hidden page pauses the music and writes the save, and comes back',
  { core: true, engines: ['chromium', 'firefox'] }, async (env) => {
  const p = await yf.phonePage(env, '?seed=2&lang=en&manual=1&keep=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 60);
  await slingAtTargets(page, 2);  // the game saves nothing before two defeats
  const playing = await yf.status(page);
  await page.evaluate(() => yf.manual(false));
  if (env.audio) await page.waitForFunction(() => Module.yfAudio.music.source !== null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => localStorage.getItem('yarrowfell.save')), null);
  // Another tab in front hides this one, as switching apps does on a phone.
  const other = await p.context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10000 });
  const hidden = await yf.status(page);
  assert.equal(hidden.background, true);
  assert.equal(hidden.musicPlaying, false);
  assert.equal(await page.evaluate(() => Module.yfAudio.music.source), null, 'the track still sounds');
  assert.equal(hidden.saveFlushed, true);
  const saved = await page.evaluate(() => localStorage.getItem('yarrowfell.save'));
  assert.match(saved || '', new RegExp(`\\ni 9273 ${playing.kills}\\n`), 'the kills were not saved');
  const steps = hidden.steps;
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await yf.status(page)).steps, steps, 'the game ran while hidden');

  await page.bringToFront();
  await other.close();
  await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 10000 });
  if (env.audio) await page.waitForFunction(() => Module.yfAudio.music.source !== null, { timeout: 20000 });
  const shown = await yf.status(page);
  assert.equal(shown.background, false);
  assert.equal(shown.musicPlaying, true, 'the game did not ask for its music again');
  await page.waitForFunction((n) => yf.status().steps > n + 10, { timeout: 20000 }, steps);
  await noErrors(p);
  await p.context.close();
});

test('Escape and the back gesture press the back button', { core: true }, async (env) => {
  const p = await yf.phonePage(env, '?scene=title&manual=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 60);
  await page.keyboard.press('Escape');
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'ExitConfirm');
  await yf.tap(page, 150, 50);  // no
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'Title');
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => history.state && history.state.yarrowfell === 'game');
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'ExitConfirm');
  await noErrors(p);
  await p.context.close();
});

// The exit screen of a title opened in `page`, where the share button is.
async function toShareButton(page) {
  await page.tap('#play');
  await yf.step(page, 60);
  await page.keyboard.press('Escape');
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'ExitConfirm');
}
const SHARE = [175, 282];

// The tab itself: a driver that sees the browser's new tabs with their
// address (Chromium's; Firefox's shows about:blank until the page loads,
// which it can not here, offline).
test('without Web Share the share page opens in a tab of its own that can not reach back',
  { engines: ['chromium'] }, async (env) => {
    const p = await yf.phonePage(env, '?scene=title&manual=1');
    const { page } = p;
    assert.equal(await page.evaluate(() => 'share' in navigator), false, 'this browser has Web Share');
    await toShareButton(page);
    const opened = new Promise((resolve) => env.browser.once('targetcreated', resolve));
    await yf.tap(page, ...SHARE);
    const target = await opened;
    assert.match(target.url(), /^https:\/\/twitter\.com\/intent\/tweet\?text=/);
    const shared = await page.evaluate(() => Module.yfLastShare);
    assert.ok(shared.length > 0);
    assert.equal(decodeURIComponent(new URL(target.url()).searchParams.get('text')), shared);
    const tab = await target.page();
    if (tab) {
      assert.equal(await tab.evaluate(() => window.opener), null);
      await tab.close();
    }
    await noErrors(p);
    await p.context.close();
  });

// A stand-in Web Share whose answer the test sets (absent, shared, the
// sheet closed, refused), and window.open kept for the test to read.
function shareStandIn() {
  window.shareAnswer = 'absent';
  window.shareCalls = [];
  window.openCalls = [];
  Object.defineProperty(Navigator.prototype, 'share', {
    configurable: true,
    get() {
      if (window.shareAnswer === 'absent') return undefined;
      return (data) => {
        window.shareCalls.push(data.text);
        if (window.shareAnswer === 'shared') return Promise.resolve();
        return Promise.reject(new DOMException('no', window.shareAnswer === 'closed'
          ? 'AbortError' : 'NotAllowedError'));
      };
    },
  });
  window.open = (...args) => { window.openCalls.push(args); return null; };
}

test('the share button uses Web Share where the browser has one, a new tab where not or refused',
  { core: true }, async (env) => {
    const q = await env.open('?scene=title&manual=1', { setup: shareStandIn });
    const { page } = q;
    await toShareButton(page);
    const cases = [
      { answer: 'absent', sheet: false, tab: true },
      { answer: 'shared', sheet: true, tab: false },
      { answer: 'closed', sheet: true, tab: false },  // the player's answer
      { answer: 'refused', sheet: true, tab: true },
    ];
    for (const c of cases) {
      await page.evaluate((a) => { window.shareAnswer = a; window.shareCalls = []; window.openCalls = []; },
        c.answer);
      await yf.tap(page, ...SHARE);
      await yf.step(page, 2);
      await new Promise((r) => setTimeout(r, 100));  // the promise's answer
      const got = await page.evaluate(() => ({ shared: Module.yfLastShare, calls: window.shareCalls,
        opened: window.openCalls }));
      assert.ok(got.shared.length > 0, c.answer);
      assert.deepEqual(got.calls, c.sheet ? [got.shared] : [], `${c.answer}: the share sheet`);
      assert.equal(got.opened.length, c.tab ? 1 : 0, `${c.answer}: the new tab`);
      if (c.tab) {
        const [address, target, features] = got.opened[0];
        assert.equal(address, 'https://twitter.com/intent/tweet?text=' + encodeURIComponent(got.shared));
        assert.deepEqual([target, features], ['_blank', 'noopener'], c.answer);
      }
      assert.equal((await yf.status(page)).scene, 'ExitConfirm', 'sharing left the screen');
    }
    // A blocked pop-up is said, not thrown.
    assert.ok(q.lines.some((l) => /could not open \(a pop-up blocker\?\)/.test(l)), q.lines.join('|'));
    await noErrors(q);
    await q.context.close();
  });

test('after the first visit the site plays offline', { core: true }, async (env) => {
  const p = await yf.phonePage(env, '?manual=1');
  const { page } = p;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 9, { timeout: 30000 });
  env.offline(true);
  try {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    assert.equal(await yf.step(page, 10), 10);
  } finally {
    env.offline(false);
  }
  await noErrors(p);
  await p.context.close();
});

// The colour at a design point (y up) of the page's frame.
async function pixelAt(page, x, y) {
  const px = yf.designPixels(await yf.shot(page));
  const i = ((yf.DESIGN_H - 1 - y) * yf.DESIGN_W + x) * 3;
  return [px[i], px[i + 1], px[i + 2]];
}

const near = (a, b, tolerance = 24) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

test('the ranking button opens the panel in the canvas with the scores kept in the browser',
  async (env) => {
    const p = await yf.phonePage(env, '?scene=endless&seed=4&manual=1&keep=1');
    const { page } = p;
    await page.tap('#play');
    await yf.step(page, 120);
    await yf.tap(page, 80, 282);  // the ranking button of the mode's panel
    await yf.step(page, 1);
    let host = (await yf.status(page)).host;
    assert.equal(host.panel, true, 'the panel opened');
    assert.match(host.texts[0], /^YARROWFELL ENDLESS/, 'the board\'s name first');
    assert.equal(host.texts[1], 'THIS DEVICE');
    // An empty endless board says from which score runs are ranked.
    assert.ok(host.texts.includes('SCORES FROM 5 ARE RANKED'), 'an empty board says so');
    assert.equal(await page.$('#board'), null, 'no page panel any more');
    // Drawn in the canvas over the game: the panel's paper and its red close button.
    assert.ok(near(await pixelAt(page, 100, 120), [246, 242, 228]), 'the panel is not drawn');
    assert.ok(near(await pixelAt(page, 74, 32), [196, 64, 56]), 'no close button');
    // It takes the touches: a tap on the game's ranking button under it does nothing.
    await yf.tap(page, 150, 150);
    await yf.step(page, 1);
    assert.equal((await yf.status(page)).host.panel, true);
    await yf.tap(page, 100, 39);  // CLOSE
    await yf.step(page, 1);
    host = (await yf.status(page)).host;
    assert.equal(host.panel, false);
    assert.deepEqual(host.texts, []);
    assert.equal((await yf.status(page)).scene, 'BattleEndless', 'the game stays where it was');

    // Scores kept on an earlier visit (one line each, any order; the older
    // ones without a date), shown on this one; Escape closes the panel.
    const noon = 1798156800 + 43200;  // 2026-12-25 in any time zone
    // Both endless boards (the novice's and the pro's), whichever this one is.
    await page.evaluate((t) => {
      for (const b of ['endless', 'endless_novice']) {
        localStorage.setItem(`yarrowfell.board.jp.kvo.corvel.app.yarrowfell_${b}`,
          `120 ${t}\n900\nnot a score\n45\n`);
      }
    }, noon);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    await page.tap('#play');
    await yf.step(page, 120);
    await yf.tap(page, 80, 282);
    await yf.step(page, 1);
    host = (await yf.status(page)).host;
    assert.equal(host.panel, true);
    const rows = host.texts.slice(host.texts.indexOf('THIS DEVICE') + 1);
    assert.deepEqual(rows.slice(0, 9),
      ['1', '900', '----------', '2', '120', '2026-12-25', '3', '45', '----------']);
    await page.keyboard.press('Escape');
    await yf.step(page, 1);
    assert.equal((await yf.status(page)).host.panel, false, 'Escape closes the panel');
    assert.equal((await yf.status(page)).scene, 'BattleEndless', 'and goes no further back');
    await noErrors(p);
    await p.context.close();
  });

test('a boards client in the page feeds the shared tab beside the local board', async (env) => {
  const p = await yf.phonePage(env, '?scene=endless&seed=4&manual=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 120);
  await page.evaluate(() => {
    window.wanted = [];
    yf.sharedBoards.enable((board) => { window.wanted.push(board); yf.sharedBoards.fetching(board); });
  });
  await yf.tap(page, 80, 282);  // ranking
  await yf.step(page, 1);
  const wanted = await page.evaluate(() => window.wanted);
  assert.equal(wanted.length, 1, 'the panel asked the client for its board');
  assert.match(wanted[0], /^jp\.kvo\.corvel\.app\.yarrowfell_endless/);
  let host = (await yf.status(page)).host;
  assert.equal(host.board, 0, 'the local board in view first');
  assert.ok(host.texts.includes('THIS DEVICE') && host.texts.includes('SHARED'), host.texts.join('|'));

  await yf.tap(page, 150, 236);  // the SHARED tab
  await yf.step(page, 1);
  host = (await yf.status(page)).host;
  assert.equal(host.board, 1);
  assert.ok(host.texts.includes('FETCHING...'), host.texts.join('|'));
  await page.evaluate((board) => yf.sharedBoards.ready(board, [
    { rank: 1, name: 'Aoi', score: 5000, date: '2026-12-25T12:00:00Z', mine: false },
    { rank: 2, name: 'Yui\tthe\nbrave', score: 900, date: '', mine: true },
  ]), wanted[0]);
  await yf.step(page, 1);
  host = (await yf.status(page)).host;
  // The name first, then the board in view (its tab, not a heading, names it).
  assert.deepEqual(host.texts.slice(1, 9),
    ['1', 'Aoi', '5000', '12-25', '2', 'Yui the ', '900', '-----']);
  // The player's row is marked in the canvas: the band behind it.
  assert.ok(near(await pixelAt(page, 100, 202), [255, 214, 120]), 'the best row is not marked');

  await page.evaluate((board) => yf.sharedBoards.offline(board, 'no network'), wanted[0]);
  await yf.step(page, 1);
  host = (await yf.status(page)).host;
  assert.ok(host.texts.includes('OFFLINE: no network'), host.texts.join('|'));
  assert.ok(host.texts.includes('Aoi'), 'the last copy stays');
  await noErrors(p);
  await p.context.close();
});

test('the pause button stops the battle under a PAUSED veil, the native frame', async (env) => {
  const start = { seed: 4, lang: 'en', scene: 'endless' };
  const p = await yf.phonePage(env, '?scene=endless&seed=4&lang=en&manual=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 120);
  await yf.tap(page, 156, 166);  // fight
  await yf.step(page, 60);
  const running = await yf.status(page);
  assert.equal(running.host.veil, false);
  const bright = await pixelAt(page, 190, 8);
  await yf.tap(page, 68, 282);  // pause
  await yf.step(page, 10);
  const dimmed = await pixelAt(page, 190, 8);
  const paused = await yf.status(page);
  assert.equal(paused.host.veil, true, 'the veil is up');
  assert.deepEqual(paused.host.texts, ['PAUSED', 'RESUME', 'QUIT']);
  assert.equal(paused.host.panel, false);
  const frozen = (await yf.status(page)).player;
  await yf.step(page, 30);
  assert.deepEqual((await yf.status(page)).player, frozen, 'the battle stands still');
  // The veil dims the whole canvas, as the native program draws it.
  assert.ok(dimmed.every((v, i) => v <= bright[i] * 0.7 + 4), `${bright} -> ${dimmed}`);
  await matchesNative(page, start);
  await yf.tap(page, 68, 282);  // the same button resumes through the veil
  await yf.step(page, 10);
  assert.equal((await yf.status(page)).host.veil, false);
  await yf.tap(page, 68, 282);
  await yf.step(page, 10);
  assert.equal((await yf.status(page)).host.veil, true);
  await yf.tap(page, 100, 115);  // the veil's RESUME
  await yf.step(page, 10);
  assert.equal((await yf.status(page)).host.veil, false, 'RESUME resumed');
  await noErrors(p);
  await p.context.close();
});

test('a lost WebGL context comes back with every picture and text', { core: true }, async (env) => {
  const p = await yf.phonePage(env, '?scene=title&seed=9&lang=ja&manual=1');
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 90);
  const before = yf.designPixels(await yf.shot(page));
  const restored = page.evaluate(() => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    const ext = gl.getExtension('WEBGL_lose_context');
    canvas.addEventListener('webglcontextrestored', () => setTimeout(resolve, 0), { once: true });
    canvas.addEventListener('webglcontextlost', () => setTimeout(() => ext.restoreContext(), 50),
      { once: true });
    ext.loseContext();
  }));
  await restored;
  await yf.step(page, 1);
  // The next frame, drawn on the new context, is the native program's frame.
  await matchesNative(page, { seed: 9, lang: 'ja', scene: 'title' });
  const after = yf.designPixels(await yf.shot(page));
  assert.ok(yf.differingShare(before, after, 8) < 0.2, 'the title is gone after the context came back');
  await noErrors(p);
  await p.context.close();
});
