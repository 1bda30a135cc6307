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

  var fullscreen = function () {
    var el = document.documentElement;
    var req = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!req || document.fullscreenElement) return;
    try {
      var p = req.call(el, { navigationUI: 'hide' });
      if (p && p.catch) p.catch(function () {});
    } catch (e) {}
  };

  var start = function (full) {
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
    setStatus: function (t) { $('loading').textContent = t || ''; },
    postRun: [function () {
      if (manual) Module._yf_web_manual(1);
      $('loading').textContent = '';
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

  if ('serviceWorker' in navigator && params.get('sw') !== '0') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.log('No offline copy: the service worker did not register (' + e + ')');
      });
    });
  }
})();
