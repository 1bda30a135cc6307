// The service worker: keeps every file of the site after the first visit so
// the game starts offline. Each file is downloaded once: the page waits for
// this worker before it loads the game, and the worker keeps what the page
// fetches through it; the few small files that came before it (its script,
// the manifest, the icons) are asked for again, which the browser answers
// from its own cache or with a 304, and the page hands over its own copy. A new build has a new
// cache name (scripts/web.sh writes it) and waits until the page, on its
// title screen or before the game loads, lets it take over; so an old .js
// never meets a new .wasm. Answers only this site's own files.
'use strict';

var CACHE = 'yarrowfell-@BUILD@';
var SMALL = ['page.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
             'icon-maskable-512.png', 'apple-touch-icon.png'];
var GAME = ['yarrowfell.js', 'yarrowfell.wasm', 'yarrowfell.data'];

// The site-relative name of a request ('' for the page itself), or null
// when it is not one of the site's files.
var siteFile = function (url) {
  var u = new URL(url);
  var base = new URL('./', self.location.href);
  if (u.origin !== base.origin || u.pathname.indexOf(base.pathname) !== 0) return null;
  var name = u.pathname.slice(base.pathname.length);
  if (name === '' || name === 'index.html') return './';
  return SMALL.indexOf(name) >= 0 || GAME.indexOf(name) >= 0 ? name : null;
};

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    // A file missing on the server (an icon a build left out) must not
    // keep the worker from installing.
    return Promise.all(SMALL.map(function (f) { return c.add(f).catch(function () {}); }));
  }));
});

self.addEventListener('message', function (e) {
  if (e.data === 'take-update') self.skipWaiting();
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('yarrowfell-') === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  var req = e.request;
  if (req.method !== 'GET') return;
  var name = siteFile(req.url);
  if (name === null) return;
  // The page's own address with options (?seed=...) is the same page.
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(name).then(function (hit) {
      return hit || fetch(req).then(function (res) {
        if (res.status === 200) c.put(name, res.clone());
        return res;
      });
    });
  }));
});
