// The web build's benchmark: a battle-screen frame in the wasm (node, the
// replay runner) against the same program built natively, both in this run;
// the page's own frame time in headless Chromium in phone emulation
// (performance.now() around each of 3000 frames); and the gzipped sizes of
// what a phone downloads. Prints a Markdown table. Measures, asserts nothing.
// Usage: node bench.mjs NATIVE_BUILD   (scripts/web-bench.sh builds first)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { tmpdir, cpus, loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import * as yf from './support.mjs';

const nativeDir = resolve(process.argv[2] || yf.nativeBuild);
const assets = join(nativeDir, 'assets');
const wasmReplay = resolve(yf.repo, process.env.YF_WEB_BUILD || 'build-web', 'app/yarrowfell-replay.js');
const RUNS = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A long battle: the CPU plays endless mode for a minute of frames.
const dir = mkdtempSync(join(tmpdir(), 'yf-web-bench-'));
const rec = join(dir, 'battle.rec');
execFileSync(join(nativeDir, 'app/yarrowfell'), ['--headless', '--autoplay', '--scene', 'endless',
  '--seed', '3', '--frames', '3600', '--record', rec, '--assets', assets], { stdio: 'ignore' });

function usPerFrame(cmd, args) {
  const out = execFileSync(cmd, [...args, '--replay', rec, '--assets', assets], { encoding: 'utf8' });
  const m = /^time: (\d+) frames in [\d.]+ ms \(([\d.]+) us a frame\)$/m.exec(out);
  if (!m || !/^replay: the same as the recording$/m.test(out)) throw new Error(`bad replay:\n${out}`);
  return Number(m[2]);
}
const native = median(Array.from({ length: RUNS }, () => usPerFrame(join(nativeDir, 'app/yarrowfell-replay'), [])));
const wasm = median(Array.from({ length: RUNS }, () =>
  usPerFrame('node', ['--no-experimental-fetch', wasmReplay])));
// V8 first runs wasm from its baseline compiler and moves hot code to the
// optimising one as it goes; a long game runs in the latter, which this starts with.
const wasmOptimised = median(Array.from({ length: RUNS }, () =>
  usPerFrame('node', ['--no-experimental-fetch', '--no-liftoff', wasmReplay])));

// The page: an endless battle played by the CPU, stepped by the page itself.
const env = await yf.openBrowser();
let page;
try {
  ({ page } = await yf.phonePage(env, '?scene=endless&autoplay=1&seed=3&manual=1'));
  await page.tap('#play');
  await yf.step(page, 240);
  // Chunks of 250 frames per call (the page's timer is coarse, 0.1 ms, and a
  // slow machine must not outlast the protocol's timeout): each chunk's time
  // per frame, and the median and mean of those.
  const measure = async (frames, waitForPixels) => {
    const perFrame = [];
    for (let done = 0; done < frames; done += 250) {
      perFrame.push(await page.evaluate((n, wait) => {
        const canvas = document.getElementById('canvas');
        const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
        const px = new Uint8Array(4);
        const t0 = performance.now();
        for (let i = 0; i < n; i++) {
          yf.step(1);
          if (wait) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);  // the frame's pixels
        }
        return (performance.now() - t0) / n;
      }, Math.min(250, frames - done), waitForPixels));
    }
    return perFrame;
  };
  const med = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
  const submit = await measure(3000, false);
  const drawn = await measure(500, true);
  const timing = { submit: med(submit), submitMean: mean(submit), drawn: med(drawn),
    drawnMean: mean(drawn), scene: (await yf.status(page)).scene };
  const size = (files) => files.reduce((n, f) => n + readFileSync(join(yf.site, f)).length, 0);
  const gz = (files) => files.reduce((n, f) => n + gzipSync(readFileSync(join(yf.site, f)), { level: 9 }).length, 0);
  const page_ = readdirSync(yf.site).filter((f) => !/\.(wasm|data)$/.test(f));
  const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
  const ms = (x) => `${x.toFixed(3)} ms`;
  const share = (x) => `${(x / (1000 / 60) * 100).toFixed(1)} %`;
  console.log(`Machine: ${cpus().length} cores, ${cpus()[0].model}, load average ${loadavg().map((l) => l.toFixed(1)).join(' ')}`);
  console.log(`Battle recording: endless mode, CPU player, 3600 frames; ${RUNS} runs each, median.`);
  console.log('');
  console.log('| What | Time | Share of a 16.7 ms frame |');
  console.log('|---|---|---|');
  console.log(`| One battle-screen frame, headless, native replay runner | ${native.toFixed(1)} µs | ${share(native / 1000)} |`);
  console.log(`| The same frame in wasm (node ${process.versions.node}, same program) | ${wasm.toFixed(1)} µs (${(wasm / native).toFixed(2)} × native) | ${share(wasm / 1000)} |`);
  console.log(`| The same, optimising compiler from the start (how a long game runs) | ${wasmOptimised.toFixed(1)} µs (${(wasmOptimised / native).toFixed(2)} × native) | ${share(wasmOptimised / 1000)} |`);
  console.log(`| One battle frame in the page, Chromium, phone emulation 1170 × 2532, wasm work and WebGL calls, 3000 frames | ${ms(timing.submit)} (mean ${ms(timing.submitMean)}) | ${share(timing.submit)} |`);
  console.log(`| The same, waiting for its pixels (SwiftShader: the GPU is the CPU), 500 frames | ${ms(timing.drawn)} (mean ${ms(timing.drawnMean)}) | ${share(timing.drawn)} |`);
  console.log('');
  console.log('| Download | Size | Gzipped |');
  console.log('|---|---|---|');
  console.log(`| yarrowfell.wasm | ${kib(size(['yarrowfell.wasm']))} | ${kib(gz(['yarrowfell.wasm']))} |`);
  console.log(`| yarrowfell.data (pictures, sounds, fonts) | ${kib(size(['yarrowfell.data']))} | ${kib(gz(['yarrowfell.data']))} |`);
  console.log(`| page, script, manifest, service worker, icons | ${kib(size(page_))} | ${kib(gz(page_))} |`);
  if (timing.scene !== 'BattleEndless') console.log(`(the page ended on ${timing.scene}, not the battle)`);
} finally {
  await env.close();
}
