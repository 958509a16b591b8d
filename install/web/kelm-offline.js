// The page's offline copy. The game's files are asked for with the page's
// version in their address (kelm.wasm?v=...), so a copy kept here can never
// be mixed with another version's files: they come from here first. The
// page, which names the version, comes from the network first and from here
// only when the network cannot give it, so a new version is played on the
// next visit; its page asks for new addresses, which the network fills, and
// then tells this worker to forget the other versions' files.
'use strict';
const store = 'kelm';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('message', event => {
  const {keep, files} = event.data || {};
  if (!keep) return;
  event.waitUntil(caches.open(store).then(async cache => {
    // What the page loaded before this worker saw its requests.
    await Promise.all(files.map(async file => {
      if (!(await cache.match(file))) await cache.add(file);
    }));
    for (const request of await cache.keys()) {
      const version = new URL(request.url).searchParams.get('v');
      if (version !== null && version !== keep) await cache.delete(request);
    }
    if (event.source) event.source.postMessage({kept: keep});
  }).catch(error => {
    if (event.source) event.source.postMessage({failed: String(error)});
  }));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (url.searchParams.has('v')) {
    event.respondWith(caches.match(request).then(kept => kept || fetch(request).then(response => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(store).then(cache => cache.put(request, copy));
      }
      return response;
    })));
    return;
  }
  // The page itself, its icon and its manifest: the network's when it
  // answers, so that a new version is seen on the next visit.
  // Asked of the server every time (an unchanged page costs a 304), else
  // the browser's own cache could keep the old page for a while.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(fetch(request, {cache: 'no-cache'}).then(response => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(store).then(cache => cache.put(key, copy));
    }
    return response;
  }).catch(() => caches.match(key).then(kept => kept || Response.error())));
});
