// A recording made by the native program plays back in the wasm build (run
// by node) to the same final state hash: the same simulation, bit for bit,
// in both. The committed recording and fresh ones made now, in two modes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { repo, nativeBuild } from './support.mjs';

const wasmReplay = resolve(repo, process.env.YF_WEB_BUILD || 'build-web', 'app/yarrowfell-replay.js');
const native = join(nativeBuild, 'app/yarrowfell');
const assets = join(nativeBuild, 'assets');

function hashOf(output) {
  const m = /^hash: ([0-9a-f]{16})$/m.exec(output);
  assert.ok(m, `no hash in:\n${output}`);
  return m[1];
}

// node needs --no-experimental-fetch to load the .wasm from the file system.
function replayInWasm(recording) {
  return execFileSync('node', ['--no-experimental-fetch', wasmReplay, '--replay', recording,
    '--assets', assets], { encoding: 'utf8', timeout: 120000 });
}

test('the committed recording replays in the wasm build with its hash', () => {
  const rec = join(repo, 'tests/app/data/stage1-autoplay.rec');
  const out = replayInWasm(rec);
  assert.match(out, /^replay: the same as the recording$/m);
  const nativeOut = execFileSync(native, ['--replay', rec, '--assets', assets], { encoding: 'utf8' });
  assert.equal(hashOf(out), hashOf(nativeOut));
});

test('fresh native recordings of whole runs replay in the wasm build alike', () => {
  const dir = mkdtempSync(join(tmpdir(), 'yf-web-replay-'));
  const runs = [
    ['--scene', 'endless', '--seed', '41', '--lang', 'ja', '--frames', '1500'],
    ['--scene', 'bossrush', '--seed', '977', '--lang', 'en', '--frames', '1500'],
  ];
  for (const [i, run] of runs.entries()) {
    const rec = join(dir, `run${i}.rec`);
    const made = execFileSync(native, ['--headless', '--autoplay', '--record', rec, '--assets', assets,
      ...run], { encoding: 'utf8' });
    const out = replayInWasm(rec);
    assert.match(out, /^replay: the same as the recording$/m, run.join(' '));
    assert.equal(hashOf(out), hashOf(made), run.join(' '));
  }
});

test('the wasm build computes the same maths as every other build', () => {
  const out = execFileSync('node', ['--no-experimental-fetch', wasmReplay, '--check-maths'],
    { encoding: 'utf8' });
  assert.match(out, /^maths: \d+ results the same as every build$/m);
});

test('a recording that is not one is refused with a message', () => {
  let failed = null;
  try {
    execFileSync('node', ['--no-experimental-fetch', wasmReplay, '--replay', join(repo, 'README.md')],
      { encoding: 'utf8', stdio: 'pipe' });
  } catch (e) {
    failed = e;
  }
  assert.ok(failed, 'a text that is no recording was replayed');
  assert.equal(failed.status, 2);
  assert.match(failed.stderr, /yarrowfell-replay: /);
});
