// The page around the game: hands the address's options to the program,
// shows the veil that unlocks sound with the first tap, full screen on
// request, the service worker. It never draws the game, its ranking panel
// or its pause veil (the wasm draws them in the canvas) nor keeps its state.
'use strict';

(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  ['seed', 'lang', 'scene'].forEach(function (k) {
    if (params.has(k)) args.push('--' + k, params.get(k));
  });
  if (params.get('autoplay') === '1') args.push('--autoplay');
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
    yfGameEnded: function () { $('ended').hidden = false; }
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
