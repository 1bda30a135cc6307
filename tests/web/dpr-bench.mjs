// What a frame costs the processor at one and at three device pixels a CSS
// pixel (the drawing buffer and what the page's scaling makes of it): the
// same phone screen (390 x 844 CSS pixels) in headless Chromium
// with WebGL on SwiftShader, so the "GPU" is the CPU too. An endless battle
// played by the CPU, stepped by the page, each frame waited for to its
// pixels; the processor time (user + system) of every Chromium process over
// those frames, from /proc; and the cores it keeps busy while the page runs
// its own frame loop. Rounds alternate between the two ratios so a
// machine's load falls on both alike. Prints a Markdown table; measures,
// asserts nothing. Usage: node dpr-bench.mjs (after scripts/web.sh)
import { readFileSync, readdirSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import * as yf from './support.mjs';

const FRAMES = Number(process.env.YF_DPR_FRAMES || 600);
const ROUNDS = Number(process.env.YF_DPR_ROUNDS || 5);
const SECONDS = Number(process.env.YF_DPR_SECONDS || 10);
const TICK = 100;  // clock ticks a second (USER_HZ) on Linux
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Processor seconds of `root` and every process under it.
function cpuSeconds(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(f[1]));
      ticks.set(Number(name), Number(f[11]) + Number(f[12]));
    } catch (e) { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p) ?? 0) {
      if (p === root) { total += t; break; }
    }
  }
  return total / TICK;
}

const env = await yf.openBrowser();
const rootPid = env.browser.process().pid;
const pages = {};
try {
  for (const dpr of [1, 3]) {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ ...yf.PHONE, viewport: { ...yf.PHONE.viewport, deviceScaleFactor: dpr } });
    await page.goto(env.base + '?scene=endless&autoplay=1&seed=3&manual=1', { waitUntil: 'load' });
    await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
    await page.tap('#play');
    await yf.step(page, 240);
    pages[dpr] = page;
  }
  const step = (page, n) => page.evaluate((k) => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    const px = new Uint8Array(4);
    for (let i = 0; i < k; i++) {
      yf.step(1);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);  // the frame's pixels
    }
  }, n);
  const perFrame = { 1: [], 3: [] };
  for (let round = 0; round < ROUNDS; round++) {
    for (const dpr of round % 2 ? [3, 1] : [1, 3]) {
      for (let done = 0; done < FRAMES; done += 200) {
        const before = cpuSeconds(rootPid);
        await step(pages[dpr], Math.min(200, FRAMES - done));
        perFrame[dpr].push((cpuSeconds(rootPid) - before) * 1000 / Math.min(200, FRAMES - done));
      }
    }
  }
  // Free-running as a player sees it: the page's own frame loop at 60 frames
  // a second for SECONDS, the cores Chromium keeps busy meanwhile.
  const cores = { 1: [], 3: [] };
  for (let round = 0; round < 2; round++) {
    for (const dpr of round % 2 ? [3, 1] : [1, 3]) {
      await pages[dpr].evaluate(() => yf.manual(false));
      const before = cpuSeconds(rootPid);
      const t0 = Date.now();
      await new Promise((r) => setTimeout(r, SECONDS * 1000));
      cores[dpr].push((cpuSeconds(rootPid) - before) / ((Date.now() - t0) / 1000));
      await pages[dpr].evaluate(() => yf.manual(true));
    }
  }
  const s1 = await yf.status(pages[1]);
  const s3 = await yf.status(pages[3]);
  const m1 = median(perFrame[1]);
  const m3 = median(perFrame[3]);
  console.log(`Machine: ${cpus().length} cores, ${cpus()[0].model}, load average ${loadavg().map((l) => l.toFixed(1)).join(' ')}`);
  console.log(`${ROUNDS} rounds of ${FRAMES} frames each, chunks of 200, median of the chunks.`);
  console.log('');
  console.log('| Device pixels a CSS pixel | Drawing buffer | Drawn at | Processor time a frame | Cores busy at 60 frames a second |');
  console.log('|---|---|---|---|---|');
  for (const [dpr, s, m] of [[1, s1, m1], [3, s3, m3]]) {
    const drawn = `${Number(s.drawScale).toFixed(2)} px a point`;
    console.log(`| ${dpr} | ${s.output[0]} × ${s.output[1]} | ${drawn} | ${m.toFixed(2)} ms | ${median(cores[dpr]).toFixed(2)} |`);
  }
  console.log('');
  console.log(`DPR 3 / DPR 1: ${(m3 / m1).toFixed(2)} × a frame, ${(median(cores[3]) / median(cores[1])).toFixed(2)} × the cores` +
    (s1.scene !== 'BattleEndless' || s3.scene !== 'BattleEndless' ? ` (scenes: ${s1.scene}, ${s3.scene})` : ''));
} finally {
  await env.close();
}
