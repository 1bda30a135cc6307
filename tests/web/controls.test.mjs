// Keyboard and gamepad play in the browser build, in Chromium, Firefox and
// WebKit: Enter on the veil starts the game, a keyboard sling draws the
// native program's frame for the touches it made, a key shows the focus
// frame on the title (drawn on the canvas), Tab and Enter press through the
// title into a battle, Space and the arrows pull the sling there, P pauses,
// a window losing focus lets go, Escape is the back button, and the keys the
// game does not use are left to the browser. A gamepad is a stand-in
// navigator.getGamepads() put into the page before it loads: its d-pad, A,
// B, Start and left stick reach the game, and unplugging it mid-pull lets go.
import assert from 'node:assert/strict';
import * as yf from './support.mjs';

const test = yf.engineTest;

// The title's game-start button (a fresh save plays the endless mode from
// it), the endless mode's fight button, the exit screen's "no".
const GAME_START = [100, 168];
const FIGHT = [156, 166];
const NO = [150, 50];

// A page with `setup` run in it before its own scripts, every console line kept.
const openPage = (env, query, setup) => env.open(query, { setup });

// Design points of the canvas drawn in the focus frame's yellow.
async function yellowPoints(page) {
  const px = yf.designPixels(await yf.shot(page));
  let n = 0;
  for (let i = 0; i < px.length; i += 3) {
    if (px[i] > 220 && px[i + 1] > 180 && px[i + 1] < 240 && px[i + 2] < 90) n++;
  }
  return n;
}

const near = (p, q) => p && Math.abs(p[0] - q[0]) < 8 && Math.abs(p[1] - q[1]) < 8;

// Steps until the running screen is `scene` (up to `frames`).
async function stepTo(page, scene, frames = 240) {
  for (let i = 0; i < frames; i += 10) {
    if ((await yf.status(page)).scene === scene) return;
    await yf.step(page, 10);
  }
  assert.equal((await yf.status(page)).scene, scene);
}

// Moves the focus with `move(status)` (a key or button press and a frame)
// until it is on the button at `target`; fails after 16 moves.
async function focusOn(page, target, move) {
  let s = await yf.status(page);
  const seen = [];
  for (let i = 0; i < 16 && !near(s.focus, target); i++) {
    seen.push(s.focus);
    await move(s);
    s = await yf.status(page);
  }
  assert.ok(near(s.focus, target), `the focus never came to ${target}: ${JSON.stringify(seen)}`);
  return s;
}

test('the keyboard starts the page, presses through the title into a battle and pulls the sling',
  { core: true }, async (env) => {
    const p = await openPage(env, '?seed=7&lang=en&scene=title&manual=1');
    const { page } = p;
    // The veil's play button has the keyboard: Enter starts the game (and
    // its sound) as a tap does, and the game gets the keys from then on.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'play');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#veil', (e) => e.hidden), true, 'Enter did not start');
    await yf.step(page, 90);
    let s = await yf.status(page);
    assert.equal(s.scene, 'Title');
    assert.equal(s.focusShown, false, 'the frame shows before any key');
    const before = await yellowPoints(page);

    // The first key shows the focus frame, on the canvas.
    await page.keyboard.press('ArrowDown');
    await yf.step(page, 2);
    s = await yf.status(page);
    assert.equal(s.focusShown, true);
    assert.ok(s.focus, 'no focused button');
    const framed = await yellowPoints(page);
    assert.ok(framed > before + 40, `the focus frame is not drawn (${before} -> ${framed})`);

    // Tab steps through the buttons in reading order until the game start.
    const tab = async () => { await page.keyboard.press('Tab'); await yf.step(page, 1); };
    await focusOn(page, GAME_START, tab);
    // Shift+Tab goes back one, Tab forward again.
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await yf.step(page, 1);
    assert.ok(!near((await yf.status(page)).focus, GAME_START), 'Shift+Tab did not step back');
    await page.keyboard.press('Tab');
    await yf.step(page, 1);
    assert.ok(near((await yf.status(page)).focus, GAME_START));

    await page.keyboard.press('Enter');
    await stepTo(page, 'BattleEndless');
    await yf.step(page, 30);
    // The mode's own screen: its fight button starts the battle.
    await focusOn(page, FIGHT, tab);
    await page.keyboard.press('Enter');
    await yf.step(page, 30);
    const fight = await yf.status(page);
    assert.equal(fight.focusShown, false, 'the frame stays up in a running battle');

    // Space holds the finger on the hero, the arrows pull; letting go shoots.
    await page.keyboard.down(' ');
    await page.keyboard.down('ArrowDown');
    await page.keyboard.down('ArrowLeft');
    await yf.step(page, 20);
    assert.equal((await yf.status(page)).slingDown, true, 'Space and the arrows did not pull');
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.up('ArrowDown');
    await page.keyboard.up(' ');
    await yf.step(page, 1);
    assert.equal((await yf.status(page)).slingDown, false);
    await yf.step(page, 20);
    const moved = await yf.status(page);
    assert.notDeepEqual(moved.player, fight.player, 'the hero did not jump');
    // Pulled down and to the left: the hero flies up and to the right.
    assert.ok(moved.player[1] > fight.player[1], JSON.stringify([fight.player, moved.player]));

    // P presses the pause button, and again to go on.
    await page.keyboard.press('p');
    await yf.step(page, 5);
    assert.equal((await yf.status(page)).pausedByButton, true, 'P did not pause');
    await page.keyboard.press('p');
    await yf.step(page, 5);
    assert.equal((await yf.status(page)).pausedByButton, false, 'P did not resume');

    // The window losing focus (another one in front) lets go of a held
    // pull; the late key-ups then do nothing.
    await page.keyboard.down(' ');
    await page.keyboard.down('ArrowUp');
    await yf.step(page, 10);
    assert.equal((await yf.status(page)).slingDown, true);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await yf.step(page, 1);
    assert.equal((await yf.status(page)).slingDown, false, 'a pull outlived the focus');
    await page.keyboard.up('ArrowUp');
    await page.keyboard.up(' ');
    await yf.step(page, 1);
    assert.equal((await yf.status(page)).slingDown, false);

    // The page never scrolled under Space and the arrows.
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
    assert.deepEqual(p.errors, [], 'the page logged errors');
    await p.context.close();
  });

// As browser.test.mjs compares them: at most this share of the design
// points may differ by more than TOLERANCE in a colour channel.
const TOLERANCE = 40;
const MAX_SHARE = 0.03;

test('a keyboard sling in the first battle draws the native frame of its touches',
  { core: true }, async (env) => {
  const p = await openPage(env, '?seed=7&lang=en&manual=1');
  const { page } = p;
  await page.keyboard.press('Enter');
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'BattleTutorial');
  await page.keyboard.down(' ');
  await page.keyboard.down('ArrowRight');
  await page.keyboard.down('ArrowDown');
  await yf.step(page, 12);
  await page.keyboard.up('ArrowDown');
  await yf.step(page, 6);
  await page.keyboard.up('ArrowRight');
  await page.keyboard.up(' ');
  await yf.step(page, 25);
  const s = await yf.status(page);
  // The keys went to the game as touches, which the status lists.
  const lines = s.touches.trim().split('\n');
  assert.ok(lines.length > 10 && / began /.test(lines[0]) && / ended /.test(lines.at(-1)),
    s.touches);
  let share = 1;
  // Two tries: the battle's clock shows the real minute, which can turn.
  for (let attempt = 0; attempt < 2 && share > MAX_SHARE; attempt++) {
    const web = yf.designPixels(await yf.shot(page));
    const native = yf.designPixels(yf.nativeFrame({ seed: 7, lang: 'en', frames: s.frame,
      touches: s.touches }));
    share = yf.differingShare(web, native, TOLERANCE);
  }
  assert.ok(share <= MAX_SHARE, `${(share * 100).toFixed(2)} % of the frame differs from native`);
  assert.deepEqual(p.errors, [], 'the page logged errors');
  await p.context.close();
});

test('Escape is the back button, and keys the game does not use stay the browser\'s',
  { core: true }, async (env) => {
  const p = await openPage(env, '?seed=3&lang=en&scene=title&manual=1');
  const { page } = p;
  await page.keyboard.press('Enter');
  await yf.step(page, 90);
  assert.equal((await yf.status(page)).scene, 'Title');
  // What the browser does with each key after the game has seen it.
  await page.evaluate(() => {
    window.seenKeys = [];
    window.addEventListener('keydown', (e) => window.seenKeys.push([e.key, e.defaultPrevented]));
  });
  for (const k of ['r', '1', 'F2', 'ArrowRight', 'Tab', 'Shift']) await page.keyboard.press(k);
  assert.deepEqual(await page.evaluate(() => window.seenKeys), [
    ['r', false], ['1', false], ['F2', false],
    ['ArrowRight', true], ['Tab', true], ['Shift', true],
  ]);
  // A panel of the page over the game keeps the keys for its own buttons.
  await page.evaluate(() => { document.getElementById('ended').hidden = false; });
  await page.keyboard.press('Escape');
  await page.keyboard.press('Enter');
  await yf.step(page, 60);
  assert.equal((await yf.status(page)).scene, 'Title', 'a key behind the panel reached the game');
  await page.evaluate(() => { document.getElementById('ended').hidden = true; });
  // Back on the title asks whether to leave.
  await page.keyboard.press('Escape');
  await stepTo(page, 'ExitConfirm');
  assert.deepEqual(p.errors, [], 'the page logged errors');
  await p.context.close();
});

// A gamepad in the standard layout that the test holds: `yfPad` presses its
// buttons and pushes its stick, `yfPadPlugged` unplugs it.
function fakeGamepad() {
  const buttons = [];
  for (let i = 0; i < 17; i++) buttons.push({ pressed: false, touched: false, value: 0 });
  const pad = { id: 'Test pad (STANDARD GAMEPAD Vendor: 0000 Product: 0000)', index: 0,
    connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons };
  window.yfPadPlugged = true;
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: function () { return [window.yfPadPlugged ? pad : null, null, null, null]; },
  });
  const event = (type) => {
    const e = new Event(type);
    Object.defineProperty(e, 'gamepad', { value: pad });
    window.dispatchEvent(e);
  };
  window.yfPad = {
    press(i, on) { buttons[i] = { pressed: on, touched: on, value: on ? 1 : 0 }; pad.timestamp++; },
    stick(x, y) { pad.axes = [x, y, 0, 0]; pad.timestamp++; },
    plug() { window.yfPadPlugged = true; pad.connected = true; event('gamepadconnected'); },
    unplug() { window.yfPadPlugged = false; pad.connected = false; event('gamepaddisconnected'); },
  };
}

const A = 0, B = 1, START = 9, UP = 12, DOWN = 13, LEFT = 14, RIGHT = 15;

// The d-pad button from the focused button's centre towards `target`
// (design points, y up).
function toward(from, target) {
  if (!from) return DOWN;
  const dx = target[0] - from[0], dy = target[1] - from[1];
  if (Math.abs(dx) > Math.abs(dy)) return dx > 0 ? RIGHT : LEFT;
  return dy > 0 ? UP : DOWN;
}

async function padPress(page, button, frames = 2) {
  await page.evaluate((b) => window.yfPad.press(b, true), button);
  await yf.step(page, 1);
  await page.evaluate((b) => window.yfPad.press(b, false), button);
  await yf.step(page, frames);
}

test('a gamepad moves the focus, presses, goes back, pulls with its stick and pauses', async (env) => {
  const p = await openPage(env, '?seed=7&lang=en&scene=title&manual=1', fakeGamepad);
  const { page } = p;
  await page.tap('#play');
  await page.evaluate(() => window.yfPad.plug());
  await yf.step(page, 90);
  let s = await yf.status(page);
  assert.equal(s.scene, 'Title');
  assert.equal(s.pads, 1, 'the pad was not taken');
  assert.ok(p.lines.some((l) => /Gamepad connected: Test pad/.test(l)), 'no line for the pad');

  // B is the back button: the title asks whether to leave.
  await padPress(page, B);
  await stepTo(page, 'ExitConfirm');
  await yf.step(page, 30);

  // The d-pad shows the focus and moves it, A presses: "no" goes back to
  // the title, then into the endless mode and its fight.
  await padPress(page, DOWN);
  assert.equal((await yf.status(page)).focusShown, true, 'the d-pad showed no focus');
  await focusOn(page, NO, (st) => padPress(page, toward(st.focus, NO)));
  await padPress(page, A);
  await stepTo(page, 'Title');
  await yf.step(page, 30);
  await padPress(page, DOWN);
  await focusOn(page, GAME_START, (st) => padPress(page, toward(st.focus, GAME_START)));
  await padPress(page, A);
  await stepTo(page, 'BattleEndless');
  await yf.step(page, 30);
  await padPress(page, DOWN);
  await focusOn(page, FIGHT, (st) => padPress(page, toward(st.focus, FIGHT)));
  await padPress(page, A);
  await yf.step(page, 30);
  const fight = await yf.status(page);
  assert.equal(fight.focusShown, false, 'the frame stays up in a running battle');

  // The stick's deflection is the pull; springing back lets go.
  await page.evaluate(() => window.yfPad.stick(-0.9, 0.5));
  await yf.step(page, 15);
  assert.equal((await yf.status(page)).slingDown, true, 'the stick did not pull');
  await page.evaluate(() => window.yfPad.stick(0, 0));
  await yf.step(page, 1);
  assert.equal((await yf.status(page)).slingDown, false, 'the stick did not let go');
  await yf.step(page, 20);
  const moved = await yf.status(page);
  assert.ok(moved.player[1] > fight.player[1], 'the hero did not jump up from a pull down');

  // Start pauses and resumes.
  await padPress(page, START, 5);
  assert.equal((await yf.status(page)).pausedByButton, true, 'Start did not pause');
  await padPress(page, START, 5);
  assert.equal((await yf.status(page)).pausedByButton, false, 'Start did not resume');

  // Unplugged in the middle of a pull, the pad lets go.
  await yf.step(page, 60);
  await page.evaluate(() => window.yfPad.stick(0.8, 0.6));
  await yf.step(page, 10);
  assert.equal((await yf.status(page)).slingDown, true);
  await page.evaluate(() => window.yfPad.unplug());
  await yf.step(page, 1);
  s = await yf.status(page);
  assert.equal(s.slingDown, false, 'the unplugged pad still pulls');
  assert.equal(s.pads, 0);
  // Plugged in again, it plays again.
  await page.evaluate(() => { window.yfPad.stick(0, 0); window.yfPad.plug(); });
  await yf.step(page, 30);
  assert.equal((await yf.status(page)).pads, 1, 'the pad plugged in again was not taken');
  await padPress(page, START, 5);
  assert.equal((await yf.status(page)).pausedByButton, true, 'the pad plugged in again is dead');
  assert.deepEqual(p.errors, [], 'the page logged errors');
  await p.context.close();
});

test('a pad in a layout of its own is left alone', async (env) => {
  const odd = () => {
    const buttons = [];
    for (let i = 0; i < 17; i++) buttons.push({ pressed: i === 1, touched: false, value: i === 1 ? 1 : 0 });
    const pad = { id: 'Odd stick', index: 0, connected: true, mapping: '', timestamp: 1,
      axes: [1, 1], buttons };
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
      configurable: true, value: () => [pad],
    });
  };
  const p = await openPage(env, '?seed=7&lang=en&scene=title&manual=1', odd);
  const { page } = p;
  await page.tap('#play');
  await yf.step(page, 120);
  const s = await yf.status(page);
  assert.equal(s.pads, 0);
  assert.equal(s.scene, 'Title', 'its held B reached the game');
  assert.equal(s.focusShown, false, 'its pushed stick reached the game');
  assert.ok(p.lines.some((l) => /no standard layout/.test(l)), 'no line says why it is ignored');
  assert.deepEqual(p.errors, [], 'the page logged errors');
  await p.context.close();
});
