// The page against a real shared boards server: redis-server and
// yarrowfell-boards on free loopback ports, the page's origin the only one
// let in. A run the page plays (the CPU player, endless mode) is posted by
// the page, replayed by the server and ranked; the page's client fetches
// the board for the ranking panel; a forged claim sent from the page is
// refused; with the server down a post waits in browser storage, survives a
// reload and goes out once the server is back. Every wait is bounded.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as yf from './support.mjs';

const program = join(yf.nativeBuild, 'server/yarrowfell-boards');
const assets = join(yf.nativeBuild, 'assets');
// Frames a run may take before the test gives up on it (15 minutes of play).
const MAX_FRAMES = 60 * 60 * 15;

let env, redis, boards, origin, dir;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, ms, check) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`gave up after ${ms} ms waiting for ${what}`);
    await sleep(100);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

const answers = (port) => new Promise((resolve) => {
  const c = connect(port, '127.0.0.1');
  c.on('connect', () => { c.destroy(); resolve(true); });
  c.on('error', () => resolve(false));
});

// A child process that is stopped with the test (SIGTERM, then SIGKILL).
function child(cmd, args) {
  const p = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const lines = [];
  let waiters = [];
  const take = (chunk) => {
    for (const l of String(chunk).split('\n')) if (l) lines.push(l);
    waiters.forEach((w) => w());
  };
  p.stdout.on('data', take);
  p.stderr.on('data', take);
  const exited = new Promise((r) => p.on('exit', r));
  return {
    lines,
    async line(re, ms) {
      const end = Date.now() + ms;
      for (;;) {
        const hit = lines.map((l) => re.exec(l)).find(Boolean);
        if (hit) return hit;
        if (p.exitCode !== null || Date.now() > end) {
          throw new Error(`${cmd} gave no line ${re} (${p.exitCode !== null ? 'it exited' : 'timeout'}):\n` +
            lines.slice(-20).join('\n'));
        }
        await new Promise((r) => { waiters.push(r); setTimeout(r, 200); });
        waiters = [];
      }
    },
    async stop() {
      if (p.exitCode !== null || p.signalCode !== null) return;
      p.kill('SIGTERM');
      const t = setTimeout(() => p.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(t);
    },
  };
}

async function startBoards(port) {
  const p = child(program, ['--host', '127.0.0.1', '--port', String(port), '--redis',
    `127.0.0.1:${redis.port}`, '--workers', '1', '--cors-origin', origin, '--assets', assets]);
  const m = await p.line(/listening on .*:(\d+)/, 30000);
  p.port = Number(m[1]);
  return p;
}

const api = (path, init) => fetch(`http://127.0.0.1:${boards.port}${path}`, init);

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the yarrowfell-boards target`);
  dir = mkdtempSync(join(tmpdir(), 'yf-web-boards-'));
  const port = await freePort();
  redis = child('redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '',
    '--appendonly', 'no', '--dir', dir, '--daemonize', 'no']);
  redis.port = port;
  await until('redis-server', 20000, () => answers(port));
  env = await yf.openBrowser();
  origin = `http://127.0.0.1:${env.port}`;
  boards = await startBoards(0);
});

after(async () => {
  if (env) await env.close();
  if (boards) await boards.stop();
  if (redis) await redis.stop();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// Opens the page with the boards configured; collects its log lines. The
// page is small (200 x 300 at one device pixel): every stepped frame is
// drawn, and SwiftShader rasterises a phone-sized canvas far slower than
// the game steps, so a long run would leave its frames queued for minutes.
async function boardsPage(query, inContext) {
  // keep=1: these seeded runs stand for a player's own, which keep their
  // player id and queued posts in the browser.
  const q = `?${query}&manual=1&sw=0&keep=1&boards=${encodeURIComponent(`http://127.0.0.1:${boards.port}`)}` +
    '&boards-name=Web';
  const context = inContext || await env.browser.createBrowserContext();
  const page = await context.newPage();
  const p = { page, context, logs: [] };
  page.on('console', (m) => p.logs.push(m.text()));
  await page.setViewport({ width: 200, height: 300, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(env.base + q, { waitUntil: 'load' });
  await page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
  return p;
}

// The sound stays locked (no tap on the veil): the frames step all the same.
async function playUntilPosted(p) {
  for (let frames = 0; frames < MAX_FRAMES; frames += 3000) {
    const at = await p.page.evaluate((n) => {
      for (let f = 0; f < n; f++) {
        if (window.yf.step(1) !== 1) return -2;
        if (window.yf.boards().pending > 0) return f;
      }
      return -1;
    }, 3000);
    assert.notEqual(at, -2, 'the game ended before it posted');
    if (at >= 0) {
      const hit = await until('the post\'s log line', 10000, () =>
        p.logs.map((l) => /score (-?\d+) posted to (\S+)/.exec(l)).find(Boolean));
      return { board: hit[2], score: Number(hit[1]), frame: frames + at };
    }
  }
  throw new Error(`no score posted in ${MAX_FRAMES} frames`);
}

const boardOf = async (board) => (await (await api(`/v1/boards/${board}?top=10`)).json());

let played;  // the first run: { board, score }

test('a run played in the page is replayed by the server and ranked', async (t) => {
  const p = await boardsPage('scene=endless&seed=77&autoplay=1');
  played = await playUntilPosted(p);
  t.diagnostic(`run posted at frame ${played.frame}`);
  assert.ok(played.score > 0, JSON.stringify(played));
  await until('the post to go out', 120000, async () => {
    const s = await p.page.evaluate(() => window.yf.boards());
    return s.pending === 0 && s.idle;
  });
  const took = p.logs.find((l) => l.includes(`Shared boards: ${played.board} took the score ${played.score}`));
  assert.ok(took, `the server took the post:\n${p.logs.filter((l) => l.includes('Shared')).join('\n')}`);
  const b = await boardOf(played.board);
  assert.equal(b.entries.length, 1, JSON.stringify(b));
  assert.equal(b.entries[0].name, 'Web');
  assert.equal(b.entries[0].score, played.score);
  assert.equal(b.entries[0].rank, 1);
  const health = await (await api('/v1/health')).json();
  assert.ok(JSON.stringify(health).length > 2);

  // The ranking panel's source: the page's client has the same rows.
  const shared = await until('the page to fetch the board', 30000, () =>
    p.page.evaluate((id) => { const s = window.yf.sharedBoard(id); return s.state === 'ready' && s; },
      played.board));
  assert.equal(shared.entries.length, 1);
  assert.equal(shared.entries[0].name, 'Web');
  assert.equal(shared.entries[0].score, played.score);
  assert.equal(shared.entries[0].replay, b.entries[0].replay);

  // The player id and the name are kept beside the save, which is untouched.
  const kept = await p.page.evaluate(() => ({
    player: JSON.parse(localStorage.getItem('yarrowfell.boards-player')),
    save: localStorage.getItem('yarrowfell.save') !== null,
  }));
  assert.match(kept.player.id, /^[0-9a-f]{32}$/);
  assert.equal(kept.player.name, 'Web');
  played.player = kept.player.id;

  // The ranking panel in the canvas shows the run in its SHARED tab, the
  // player's own (a new page of the same browser: the same player).
  const again = await boardsPage('scene=endless&seed=4', p.context);
  await again.page.tap('#play');  // the veil takes touches until then
  await yf.step(again.page, 120);
  await yf.tap(again.page, 80, 282);  // the mode's ranking button
  await yf.step(again.page, 1);
  await yf.tap(again.page, 150, 236);  // the SHARED tab
  let host;
  const texts = await until('the SHARED tab to show the run', 30000, async () => {
    await yf.step(again.page, 1);
    host = (await yf.status(again.page)).host;
    return host && host.board === 1 && host.texts.includes('Web') && host.texts;
  });
  assert.ok(texts.includes(String(played.score)), texts.join('|'));
  await p.context.close();
});

test('a forged claim sent from the page is refused and stores nothing', async () => {
  assert.ok(played, 'needs the first run');
  const p = await boardsPage('scene=title&seed=3');
  const before = await boardOf(played.board);
  const replay = await (await api(`/v1/replays/${before.entries[0].replay}`)).text();
  const post = (claim) => p.page.evaluate(async (base, board, player, score, recording) => {
    const r = await fetch(`${base}/v1/boards/${board}/scores`, {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ player, name: 'Forger', score, recording }),
    });
    return { status: r.status, body: await r.json() };
  }, `http://127.0.0.1:${boards.port}`, played.board, claim.player, claim.score, claim.recording);
  // The page reads each refusal itself: CORS lets its origin see errors too.
  for (const c of [
    { what: 'a higher score for the run', player: played.player, score: played.score + 5000,
      recording: replay, status: 409, error: 'score_mismatch' },
    { what: 'the run under another player', player: 'ab'.repeat(16), score: played.score,
      recording: replay, status: 409, error: 'replay_taken' },
    { what: 'a tampered recording', player: 'cd'.repeat(16), score: played.score,
      recording: replay.replace(/^(\d+ (?:began|moved|ended) )(\S+)/m, (m, a, x) => a + (Number(x) + 7))
        .replace(/^# hash \S+$/m, '# hash 0123456789abcdef'),
      status: 422, error: 'tampered' },
  ]) {
    const answer = await post(c);
    assert.equal(answer.status, c.status, `${c.what}: ${JSON.stringify(answer)}`);
    assert.equal(answer.body.error, c.error, c.what);
  }
  assert.deepEqual((await boardOf(played.board)).entries, before.entries);
  await p.context.close();
});

test('the page keeps four run tickets and a session without a seed plays on one', async () => {
  const first = await boardsPage('scene=endless');
  assert.ok(first.logs.some((l) => l.includes('no run ticket kept yet')), first.logs.join('\n'));
  const kept = await until('four run tickets kept', 60000, async () => {
    if ((await first.page.evaluate(() => window.yf.boards())).tickets !== 4) return false;
    return first.page.evaluate(() => JSON.parse(localStorage.getItem('yarrowfell.boards-tickets')));
  });
  assert.equal(kept.length, 4);
  for (const k of kept) {
    assert.match(k.ticket, /^t1\./);
    assert.ok(Number.isInteger(k.seed) && k.seed >= 0 && k.seed < 2 ** 48, JSON.stringify(k));
  }
  await first.page.close();
  const next = await boardsPage('scene=endless', first.context);
  const line = await until('the session to take a ticket', 10000, () =>
    next.logs.map((l) => /plays on a run ticket \(seed (\d+)\)/.exec(l)).find(Boolean));
  assert.equal(Number(line[1]), kept[0].seed);
  await first.context.close();
});

test('with the server down a post waits in browser storage, across a reload, until it is back', async (t) => {
  const started = Date.now();
  const port = boards.port;
  await boards.stop();
  const p = await boardsPage('scene=endless&seed=5&autoplay=1');
  const run = await playUntilPosted(p);
  t.diagnostic(`run posted at frame ${run.frame}, ${Date.now() - started} ms`);
  await until('the post to be queued', 20000, () =>
    p.page.evaluate(() => { const s = window.yf.boards(); return s.pending === 1 && !s.idle; }));
  await until('a refused connection', 20000, () => p.logs.some((l) => l.includes('can not be reached')));
  const queued = await p.page.evaluate(() => JSON.parse(localStorage.getItem('yarrowfell.boards-queue')));
  assert.equal(queued.length, 1);
  assert.equal(queued[0].board, run.board);
  assert.equal(queued[0].score, run.score);

  // A reload keeps it (the service is still away).
  await p.page.reload({ waitUntil: 'load' });
  await p.page.waitForFunction('window.yf && window.yf.ready', { timeout: 60000 });
  assert.equal((await p.page.evaluate(() => window.yf.boards())).pending, 1);

  t.diagnostic(`reloaded, ${Date.now() - started} ms`);
  boards = await startBoards(port);
  await until('the queued post to arrive', 60000, () =>
    p.page.evaluate(() => window.yf.boards().pending === 0));
  t.diagnostic(`arrived, ${Date.now() - started} ms`);
  const b = await boardOf(run.board);
  const mine = b.entries.find((e) => e.score === run.score && e.name === 'Web');
  assert.ok(mine, JSON.stringify(b));
  await p.context.close();
});
