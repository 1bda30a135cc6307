// The page around the game: hands the address's options to the program,
// shows the veil that unlocks sound with the first tap, full screen on
// request, the service worker. It never draws the game, its ranking panel
// or its pause veil (the wasm draws them in the canvas) nor keeps its state.
'use strict';

(function () {
  var params = new URLSearchParams(location.search);
  // The game's options, each as one "name=value" word that the program reads
  // as a value only (?seed=--autoplay is a bad seed); it tells the page what
  // it refuses. boards: the shared boards server (https://..., or none);
  // keep=1: a test run (a screen, seed or CPU player) saves anyway.
  // The page's own (manual, sw, decode) stay here.
  var args = [];
  params.forEach(function (value, name) {
    if (['manual', 'sw', 'decode'].indexOf(name) < 0) args.push(name + '=' + value);
  });
  var manual = params.get('manual') === '1';

  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('canvas');

  // The page's own words in the game's language: ?lang= when it is one the
  // game has, else the browser's, as the game itself chooses.
  var lang = params.get('lang');
  if (lang !== 'en' && lang !== 'ja') {
    lang = /^ja\b/i.test(navigator.language || '') ? 'ja' : 'en';
  }
  var words = {
    loading: lang === 'ja' ? '読み込み中…' : 'Loading…',
    failed: lang === 'ja' ? 'ゲームを読み込めませんでした。ページを読み込み直してください。'
      : 'The game could not be loaded; reload the page to try again.',
    fullscreen: lang === 'ja' ? '全画面' : 'Full screen'
  };
  document.documentElement.lang = lang;
  if (lang === 'ja') {
    Array.prototype.forEach.call(document.querySelectorAll('[data-ja]'), function (el) {
      el.textContent = el.getAttribute('data-ja');
    });
  }
  $('fullscreen').setAttribute('aria-label', words.fullscreen);

  var fullscreen = function () {
    var el = document.documentElement;
    var req = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!req || document.fullscreenElement) return;
    try {
      var p = req.call(el, { navigationUI: 'hide' });
      if (p && p.catch) p.catch(function () {});
    } catch (e) {}
  };

  // The veil's buttons come when the game can start; until then the
  // download's progress shows (a tap then would only hide a black screen).
  var ready = false;
  var start = function (full) {
    if (!ready) return;
    $('veil').hidden = true;
    if (full) fullscreen();
    if (Module.yfAudioUnlock) Module.yfAudioUnlock();
    canvas.focus();
    if (document.documentElement.requestFullscreen) $('fullscreen').hidden = false;
  };
  var startPlain = function (e) { e.preventDefault(); start(false); };
  $('play').addEventListener('click', startPlain);
  $('veil').addEventListener('click', function (e) { if (e.target === $('veil')) start(false); });
  $('play-full').addEventListener('click', function (e) { e.preventDefault(); start(true); });
  $('fullscreen').addEventListener('click', function (e) {
    e.preventDefault();
    if (document.fullscreenElement) document.exitFullscreen(); else fullscreen();
    canvas.focus();  // the keys go back to the game, not to this button
  });
  document.addEventListener('fullscreenchange', function () {
    if (Module.yfFit) setTimeout(Module.yfFit, 50);
  });
  $('again').addEventListener('click', function () { location.reload(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.error(t); },
    locateFile: function (path) { return path; },
    setStatus: function (t) {
      // "Downloading data... (loaded/total)" from the packed data's download.
      var m = /\((\d+)\/(\d+)\)/.exec(t || '');
      if (m && Number(m[2]) > 0) {
        progress(words.loading + ' ' + Math.min(99, Math.floor(100 * Number(m[1]) / Number(m[2]))) + ' %');
      } else if (t) {
        progress(words.loading);
      }
    },
    postRun: [function () {
      if (manual) Module._yf_web_manual(1);
      $('loading').textContent = '';
      $('loading').hidden = true;
      $('play').hidden = false;
      $('play-full').hidden = false;
      if (document.activeElement === document.body || !document.activeElement) $('play').focus();
      ready = true;
      window.yf.ready = true;
    }],
    yfGameEnded: function () { $('ended').hidden = false; },
    // What the game refused of the address, shown until the game starts.
    yfNotice: function (text) {
      var line = document.createElement('div');
      line.textContent = text;
      $('notice').appendChild(line);
      $('notice').hidden = false;
    }
  };

  var progress = function (text) { if (!ready) $('loading').textContent = text; };

  // A JSON text the wasm made (and the page frees), or null.
  var fromWasm = function (p) {
    if (!p) return null;
    var s = Module.UTF8ToString(p);
    Module._free(p);
    return JSON.parse(s);
  };

  // What the page's own tests and benchmark reach.
  window.yf = {
    ready: false,
    status: function () {
      var p = Module._yf_web_status();
      var s = Module.UTF8ToString(p);
      Module._free(p);
      return JSON.parse(s);
    },
    manual: function (on) { Module._yf_web_manual(on ? 1 : 0); },
    step: function (n) { return Module._yf_web_step(n); },
    // The shared boards client (null without a server): its queue, and a board's rows.
    boards: function () { return fromWasm(Module._yf_web_boards_status()); },
    sharedBoard: function (id) {
      var name = Module.allocateUTF8(id);
      try { return fromWasm(Module._yf_web_boards_board(name)); } finally { Module._free(name); }
    },
    // The hook of a boards client written in JavaScript: `enable(wanted)`
    // puts a SHARED tab beside the local board in the ranking panel and calls
    // wanted(boardId) when the panel opens on a board; the client answers
    // with fetching(boardId), ready(boardId, rows) (rows best first, each
    // { rank, name, score, date: 'YYYY-MM-DDTHH:MM:SSZ', mine }) or
    // offline(boardId, why).
    sharedBoards: {
      enable: function (wanted) {
        Module.yfSharedBoardWanted = wanted;
        Module._yf_web_shared_boards_enable();
      },
      fetching: function (board) { withTexts([board], Module._yf_web_shared_board_fetching); },
      ready: function (board, rows) {
        var plain = function (v) { return String(v === undefined ? '' : v).replace(/[\t\r\n]/g, ' '); };
        var text = rows.map(function (r) {
          return [plain(r.rank), plain(r.name), plain(r.score), plain(r.date), r.mine ? '1' : '0']
            .join('\t');
        }).join('\n');
        withTexts([board, text], Module._yf_web_shared_board_ready);
      },
      offline: function (board, why) {
        withTexts([board, why || ''], Module._yf_web_shared_board_offline);
      }
    }
  };

  // Calls `fn` with the texts as C strings, freed afterwards.
  var withTexts = function (texts, fn) {
    var ptrs = texts.map(function (t) { return Module.allocateUTF8(String(t)); });
    try { fn.apply(null, ptrs); } finally { ptrs.forEach(function (p) { Module._free(p); }); }
  };

  // The game's files: loaded once the service worker (when there is one)
  // keeps what the page fetches, so the first visit downloads each file once.
  var loading = false;
  var loadGame = function () {
    if (loading) return;
    loading = true;
    var s = document.createElement('script');
    s.src = 'yarrowfell.js';
    s.async = true;
    s.onerror = function () { progress(words.failed); };
    document.body.appendChild(s);
  };

  // 2: a battle is being fought, 1: the title screen, 0: anything else.
  var activity = function () {
    try { return window.yf.ready ? Module._yf_web_activity() : 0; } catch (e) { return 0; }
  };

  // The screen stays on while a battle is fought (a phone would dim and lock
  // in the middle of one); released on pause, in menus and when hidden. A
  // browser without the Wake Lock API, or one that refuses it, plays on.
  var wakeLock = null, asking = false, refused = false;
  var keepAwake = function () {
    var want = activity() === 2 && document.visibilityState === 'visible';
    if (!want) refused = false;  // the next battle asks again
    if (want && !wakeLock && !asking && !refused && navigator.wakeLock) {
      asking = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        asking = false;
        wakeLock = lock;
        lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
      }, function (e) {
        asking = false;
        refused = true;
        console.log('The screen may dim during this battle: no wake lock (' + (e && e.name) + ')');
      });
    } else if (!want && wakeLock) {
      var lock = wakeLock;
      wakeLock = null;
      lock.release().catch(function () {});
    }
  };
  setInterval(keepAwake, 500);
  document.addEventListener('visibilitychange', keepAwake);

  // A new build waits in its service worker until the page lets it take
  // over: before the game has loaded, or on the title screen, never in a battle.
  var onTitleOrBefore = function () {
    if (!window.yf.ready) return !loading;
    return activity() === 1;
  };

  var takeUpdate = function (reg) {
    if (!reg.waiting || !onTitleOrBefore()) return false;
    console.log('A new version of the game is ready: it starts now.');
    reg.waiting.postMessage('take-update');
    return true;
  };

  var sw = navigator.serviceWorker;
  if (!sw || params.get('sw') === '0') {
    loadGame();
  } else {
    var reloadWhenTaken = false;
    sw.addEventListener('controllerchange', function () {
      if (reloadWhenTaken) location.reload();
    });
    sw.register('sw.js').then(function (reg) {
      if (reg.waiting && sw.controller) {
        reloadWhenTaken = true;
        takeUpdate(reg);
        return;
      }
      setInterval(function () { if (takeUpdate(reg)) reloadWhenTaken = true; }, 1000);
      if (sw.controller) {
        loadGame();
        return;
      }
      // The first visit: the worker takes the page when it has installed;
      // it keeps the page from the copy the browser has.
      sw.addEventListener('controllerchange', function () {
        fetch(location.href, { cache: 'force-cache' }).catch(function () {});
        loadGame();
      });
      setTimeout(loadGame, 8000);  // a worker that never comes: play without it
    }).catch(function (e) {
      console.log('No offline copy: the service worker did not register (' + e + ')');
      loadGame();
    });
  }
})();
