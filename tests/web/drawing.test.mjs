// The game's pixels on screens of every density: the drawing buffer holds
// the canvas at the device's pixels up to two pixels a design point, never
// more (the pixel art has no finer detail, and each pixel past it costs the
// processor), the page's pixelated scaling brings it to the screen, and the
// frame on the screen is still the native program's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as yf from './support.mjs';

const TOLERANCE = 40;  // as browser.test.mjs: colour difference, share of design points
const MAX_SHARE = 0.03;

let env;
before(async () => { env = await yf.openBrowser(); });
after(async () => { if (env) await env.close(); });

const SCREENS = [
  { name: 'a phone at three device pixels', width: 390, height: 844, dpr: 3, mobile: true },
  { name: 'a small phone at three device pixels', width: 360, height: 640, dpr: 3, mobile: true },
  { name: 'a tablet at two device pixels', width: 1024, height: 768, dpr: 2, mobile: true },
  { name: 'a phone at one device pixel', width: 390, height: 844, dpr: 1, mobile: true },
  { name: 'a small window at one device pixel', width: 300, height: 400, dpr: 1, mobile: false },
];

for (const screen of SCREENS) {
  test(`${screen.name}: drawn at the art's density at most, the native frame`, async () => {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.emulate({
      ...yf.PHONE,
      viewport: { width: screen.width, height: screen.height, deviceScaleFactor: screen.dpr,
        isMobile: screen.mobile, hasTouch: true, isLandscape: screen.width > screen.height },
    });
    await page.goto(env.base + '?seed=5&lang=en&scene=title&manual=1', { waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    await page.tap('#play');
    await yf.step(page, 90);
    const s = await yf.status(page);
    assert.equal(s.scene, 'Title');
    // CSS pixels a design point, and the scale the device's pixels would give.
    const perPoint = Math.min(screen.width / 200, screen.height / 300);
    const expected = Math.min(2, perPoint * screen.dpr);
    assert.ok(Math.abs(s.drawScale - expected) < 0.01,
      `drawn at ${s.drawScale} pixels a point, not ${expected}`);
    // The buffer fills the canvas's box at its own density: nothing cut off.
    const ratio = s.output[0] / screen.width;
    assert.ok(Math.abs(s.output[1] / screen.height - ratio) < 0.01, `buffer ${s.output}`);

    const shot = yf.readPng(await page.screenshot());
    assert.equal(shot.width, screen.width * screen.dpr, 'the screenshot is at device pixels');
    const web = yf.designPixels(shot);
    const native = yf.designPixels(yf.nativeFrame({ seed: 5, lang: 'en', scene: 'title',
      frames: s.frame, touches: s.touches }));
    const share = yf.differingShare(web, native, TOLERANCE);
    assert.ok(share <= MAX_SHARE, `${(share * 100).toFixed(2)} % of the frame differs from native`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
