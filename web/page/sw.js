// The offline copy: every file of the page, kept once loaded, served from the copy first. A new build
// (another version) replaces the copy.
//
// The page registers this worker once the game shows its first frame, so nothing here competes with the
// first download. A first install keeps what the page has just fetched, taken from the browser's own
// cache (no second download); a file the page has not fetched yet (a package the game has not needed) is
// kept when it comes by. An update fetches its files anew, as the browser's cache may hold the old ones.
'use strict';
const CACHE = 'tankbattle-@VERSION@';
const FIRST = ['manifest.webmanifest', 'icon-192.png', 'tankbattle.js', 'tankbattle.wasm', 'tankbattle.data'];
const LATER = ['icon-512.png', 'sound.js', 'sound.data', 'music.js', 'music.data', 'later.js', 'later.data'];
// The page is kept under the address it was opened at ("./" or "index.html"), or fetched once as index.html.
const PAGE = ['./', 'index.html'];

function keep(cache, name, mode) {
  const request = new Request(name, { cache: mode, mode: 'same-origin' });
  return fetch(request).then((response) => (response.ok ? cache.put(name, response) : undefined));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).some((name) => name.startsWith('tankbattle-') && name !== CACHE);
    const cache = await caches.open(CACHE);
    await Promise.all(FIRST.map((name) => keep(cache, name, older ? 'no-cache' : 'force-cache')));
    // Only what the browser already holds; the rest is kept when the page fetches it.
    const held = (name) => (older ? Promise.resolve() : keep(cache, name, 'only-if-cached').catch(() => undefined));
    await Promise.all(LATER.concat(PAGE).map(held));
    if (!(await cache.match('./')) && !(await cache.match('index.html'))) {
      await keep(cache, 'index.html', older ? 'no-cache' : 'force-cache');
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself, whatever its address asks for (a battle, a map), is the one page.
    const kept = (await cache.match(request, { ignoreSearch: true })) ||
                 (request.mode === 'navigate' ? (await cache.match('./')) || (await cache.match('index.html')) : undefined);
    if (kept) {
      return kept;
    }
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') {
      cache.put(request.url.split('?')[0], response.clone());
    }
    return response;
  })());
});
