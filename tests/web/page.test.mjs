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
    await yf.step(page, 1800);  // the CPU player defeats enemies; the game saves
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
