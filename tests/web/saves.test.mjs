// The browser's save under pressure and in the player's hands: a full
// localStorage (before the page loads, during play, at the very save) never
// hides the save, the host layer says that progress is not kept, and the
// first save after room is freed is written; the browser is asked to keep
// the storage at the first save; and the save goes out as a file and back
// in from the option screen, across the desktop program and the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as yf from './support.mjs';

const ITEM = 'yarrowfell.save';
const KILLS = '9273';  // the save's key of the kills
// A returning player's save: 19 kills, so the game opens on the title.
const RETURNING = `yarrowfell save 1\ni ${KILLS} 19\nend\n`;
const FULL_EN = 'Storage is full: progress is not saved until some room is freed.';
const FULL_JA = '保存する空きがありません。空きができるまで進み具合は保存されません。';
const REFUSED_EN = "That file is damaged or not a save: not imported, the save is kept.";
const OPTION_BUTTON = [52, 48];  // on the title
const SLING_BUTTON = [100, 258];  // on the option screen: a change the next save writes
const EXPORT_BUTTON = [51, 17];  // the host's buttons on the option screen
const IMPORT_BUTTON = [149, 17];

let env;
before(async () => { env = await yf.openBrowser(); });
after(async () => { if (env) await env.close(); });

// Fills the origin's localStorage until not one more character fits.
function fillStorage() {
  let n = 0;
  for (let size = 1 << 20; size >= 1; size >>= 1) {
    const chunk = 'x'.repeat(size);
    for (;;) {
      try { localStorage.setItem(`fill.${n}`, chunk); n++; } catch (e) { break; }
    }
  }
  return n;
}

function freeStorage() {
  for (const k of Object.keys(localStorage)) if (k.startsWith('fill.')) localStorage.removeItem(k);
}

// The page going to the background and back, as switching apps does: the
// game's background path writes the save.
async function hideAndShow(page) {
  await page.evaluate(() => { Module._yf_web_visibility(1); Module._yf_web_visibility(0); });
}

const hostTexts = async (page) => (await yf.status(page)).host.texts;
const storedKills = (text) => Number(((text || '').match(new RegExp(`\\ni ${KILLS} (-?\\d+)\\n`)) || [])[1]);

// The only errors a full storage may log are the store's own lines about it.
function onlyStorageErrors(errors) {
  const other = errors.filter((e) => !/refused to keep the save/.test(e));
  assert.deepEqual(other, [], 'the page logged errors');
}

// A page of a returning player whose storage is full before it loads, fills
// up during play or fills at the very moment of the save.
for (const when of ['before the page loads', 'during play', 'at the save']) {
  test(`a storage full ${when} still loads the save, says so and saves once room is freed`,
    async () => {
      const lang = when === 'during play' ? 'ja' : 'en';
      const p = await yf.phonePage(env, `?lang=${lang}&manual=1`);
      const { page } = p;
      await page.evaluate((t) => localStorage.setItem('yarrowfell.save', t), RETURNING);
      if (when === 'before the page loads') await page.evaluate(fillStorage);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
      await page.tap('#play');
      await toOptions(page);
      let s = await yf.status(page);
      assert.equal(s.kills, 19, 'the save was not read');
      if (when === 'during play') {
        await page.evaluate(fillStorage);
        await yf.step(page, 30);
      }
      await makeProgress(page);
      if (when === 'at the save') {
        // Filled in the very event that saves, ahead of the game's listener:
        // the page hidden for real behind another tab, as switching apps.
        await page.evaluate((fill) => {
          window.addEventListener('visibilitychange', function once() {
            window.removeEventListener('visibilitychange', once, true);
            (0, eval)(`(${fill})`)();
          }, true);
        }, fillStorage.toString());
        const other = await p.context.newPage();
        await other.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10000 });
        await page.bringToFront();
        await other.close();
        await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 10000 });
      } else {
        await hideAndShow(page);
      }
      await yf.step(page, 2);
      s = await yf.status(page);
      assert.equal(s.saveFlushed, false);
      assert.equal(s.kills, 19);
      assert.ok(s.host.texts.includes(lang === 'ja' ? FULL_JA : FULL_EN),
        `no notice on the host layer: ${JSON.stringify(s.host.texts)}`);
      assert.equal(await page.evaluate(() => localStorage.getItem('yarrowfell.save')), RETURNING,
        'the stored save changed');

      await page.evaluate(freeStorage);
      await hideAndShow(page);
      await yf.step(page, 2);
      s = await yf.status(page);
      assert.equal(s.saveFlushed, true, 'the save after room came back failed');
      assert.ok(!s.host.texts.includes(lang === 'ja' ? FULL_JA : FULL_EN), 'the notice stayed');
      const saved = await page.evaluate(() => localStorage.getItem('yarrowfell.save'));
      assert.notEqual(saved, RETURNING, 'nothing new was written');
      assert.equal(storedKills(saved), 19);
      onlyStorageErrors(p.errors);
      await p.context.close();
    });
}

test('the browser is asked to keep the storage at the first save, and a refusal is only a line',
  async () => {
    for (const answer of ['granted', 'refused', 'throws']) {
      const context = await env.browser.createBrowserContext();
      const page = await context.newPage();
      const lines = [];
      const errors = [];
      page.on('console', (m) => { (m.type() === 'error' ? errors : lines).push(m.text()); });
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.evaluateOnNewDocument((a) => {
        window.persistAsked = 0;
        const persist = () => {
          window.persistAsked++;
          if (a === 'throws') throw new Error('no');
          return Promise.resolve(a === 'granted');
        };
        if (navigator.storage) Object.defineProperty(navigator.storage, 'persist', { value: persist });
      }, answer);
      await page.emulate(yf.PHONE);
      await page.goto(env.base + '?lang=en&manual=1', { waitUntil: 'load' });
      await page.evaluate((t) => localStorage.setItem('yarrowfell.save', t), RETURNING);
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
      await page.tap('#play');
      await toOptions(page);
      await hideAndShow(page);  // nothing new: no save is written
      assert.equal(await page.evaluate(() => window.persistAsked), 0, 'asked before any save');
      for (let i = 0; i < 2; i++) {
        await makeProgress(page);
        await hideAndShow(page);
        await yf.step(page, 2);
      }
      assert.equal(await page.evaluate(() => window.persistAsked), 1, answer);
      await new Promise((r) => setTimeout(r, 200));  // the browser's answer comes later
      const said = lines.filter((l) => /storage/.test(l) && /browser/.test(l));
      const want = { granted: /keeps this site's storage for good/, refused: /may still clear/,
        throws: /failed/ }[answer];
      assert.ok(said.some((l) => want.test(l)), `${answer}: ${JSON.stringify(said)}`);
      assert.deepEqual(errors, [], answer);
      assert.equal((await yf.status(page)).saveFlushed, true);
      await context.close();
    }
  });

// ---- the save as a file ----

function tempDir(name) { return mkdtempSync(join(tmpdir(), `yf-saves-${name}-`)); }

// The native program on its own save file.
function native(save, ...args) {
  return execFileSync(join(yf.nativeBuild, 'app/yarrowfell'), ['--save', save, ...args], {
    env: { ...process.env, YARROWFELL_OFFSCREEN: '1', SDL_AUDIODRIVER: 'dummy' },
    stdio: ['ignore', 'pipe', 'pipe'], timeout: 120000,
  }).toString();
}

// The values of a save file as { key: 'i 19' }.
function valuesOf(text) {
  const lines = text.trim().split('\n');
  assert.equal(lines[0], 'yarrowfell save file 1');
  assert.match(lines[lines.length - 1], /^sum [0-9a-f]{8}$/);
  return Object.fromEntries(lines.slice(1, -1).map((l) => {
    const [kind, key, value] = l.split(' ');
    return [key, `${kind} ${value}`];
  }));
}

// A page whose downloads land in `dir`, open on the option screen.
async function optionPage(dir, save = RETURNING) {
  const p = await yf.phonePage(env, '?lang=en&manual=1');
  const { page } = p;
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: dir, browserContextId: p.context.id });
  if (save !== null) {
    await page.evaluate((t) => localStorage.setItem('yarrowfell.save', t), save);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
  }
  await page.tap('#play');
  await toOptions(page);
  return p;
}

async function toOptions(page) {
  await yf.step(page, 90);
  assert.equal((await yf.status(page)).scene, 'Title');
  await yf.tap(page, ...OPTION_BUTTON);
  await yf.step(page, 90);
  const s = await yf.status(page);
  assert.equal(s.scene, 'Option');
  const buttons = [['EXPORT SAVE', 'IMPORT SAVE'], ['書き出し', '読み込み']];
  assert.ok(buttons.some((b) => b.every((t) => s.host.texts.includes(t))),
    `no save buttons: ${JSON.stringify(s.host.texts)}`);
}

async function makeProgress(page) {
  await yf.tap(page, ...SLING_BUTTON);
  await yf.step(page, 4);
}

async function exportFromPage(page, dir) {
  const before = new Set(readdirSync(dir));
  await yf.tap(page, ...EXPORT_BUTTON);
  await yf.step(page, 2);
  let file;
  for (let i = 0; i < 100 && !file; i++) {
    await new Promise((r) => setTimeout(r, 100));
    file = readdirSync(dir).find((f) => !before.has(f) && !f.endsWith('.crdownload'));
  }
  assert.ok(file, 'no file was downloaded');
  assert.match(file, /^yarrowfell-save.*\.txt$/);
  return readFileSync(join(dir, file), 'utf8');
}

async function importIntoPage(page, file) {
  const chooser = page.waitForFileChooser({ timeout: 20000 });
  await yf.tap(page, ...IMPORT_BUTTON);
  await yf.step(page, 2);
  await (await chooser).accept([file]);
}

test('a save exported by the desktop program plays on in the page, and back', async () => {
  const dir = tempDir('cross');
  const downloads = tempDir('downloads');
  // Real progress on the desktop: an endless battle played by the CPU.
  const desktopSave = join(dir, 'desktop.db');
  native(desktopSave, '--headless', '--scene', 'endless', '--autoplay', '--frames', '4000',
    '--seed', '3', '--assets', join(yf.nativeBuild, 'assets'));
  const fromDesktop = join(dir, 'from-desktop.txt');
  native(desktopSave, '--export-save', fromDesktop);
  const desktopValues = valuesOf(readFileSync(fromDesktop, 'utf8'));
  const kills = Number(desktopValues[KILLS].split(' ')[1]);
  assert.ok(kills > 0, 'the desktop run made no progress');

  // A fresh browser: the first visit's tutorial is left for the title by a
  // save of one kill, then the desktop's save is imported over it.
  const p = await optionPage(downloads, `yarrowfell save 1\ni ${KILLS} 1\nend\n`);
  const { page } = p;
  const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 30000 });
  await importIntoPage(page, fromDesktop);
  await reloaded;
  await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
  const stored = await page.evaluate(() => localStorage.getItem('yarrowfell.save'));
  assert.equal(storedKills(stored), kills, 'the page keeps the desktop\'s kills');
  await page.tap('#play');
  await yf.step(page, 2);
  assert.equal((await yf.status(page)).kills, kills, 'the game plays on from the desktop\'s save');

  await toOptions(page);
  const fromPage = await exportFromPage(page, downloads);
  const pageValues = valuesOf(fromPage);
  for (const [key, value] of Object.entries(desktopValues)) {
    assert.equal(pageValues[key], value, `key ${key}`);
  }
  assert.ok(/now exported|exported to a file/i.test((await hostTexts(page)).join(' ')));

  // Back on the desktop, into a save of its own.
  const pageFile = join(dir, 'from-page.txt');
  writeFileSync(pageFile, fromPage);
  const backSave = join(dir, 'back.db');
  native(backSave, '--import-save', pageFile);
  const again = join(dir, 'again.txt');
  native(backSave, '--export-save', again);
  assert.deepEqual(valuesOf(readFileSync(again, 'utf8')), pageValues);
  assert.deepEqual(p.errors, []);
  await p.context.close();
});

test('a damaged or foreign save file is refused on the host layer and the save is kept',
  async () => {
    const dir = tempDir('refused');
    const downloads = tempDir('downloads');
    const p = await optionPage(downloads);
    const { page } = p;
    const good = await exportFromPage(page, downloads);
    const storedBefore = await page.evaluate(() => localStorage.getItem('yarrowfell.save'));
    const files = {
      edited: good.replace(`i ${KILLS} 19`, `i ${KILLS} 99999`),
      cut: good.slice(0, good.length / 2),
      foreign: '{"kills": 99999}\n',
      picture: '\x89PNG\r\n\x1a\n',
    };
    for (const [name, content] of Object.entries(files)) {
      const file = join(dir, `${name}.txt`);
      writeFileSync(file, content);
      await importIntoPage(page, file);
      await page.waitForFunction((t) => yf.status().host.texts.includes(t), { timeout: 10000 },
        REFUSED_EN);
      const s = await yf.status(page);
      assert.equal(s.kills, 19, name);
      assert.equal(s.scene, 'Option', `${name}: the page went away`);
      assert.equal(await page.evaluate(() => localStorage.getItem('yarrowfell.save')),
        storedBefore, name);
    }
    assert.deepEqual(p.errors, []);
    assert.ok(existsSync(dir));
    await p.context.close();
  });
