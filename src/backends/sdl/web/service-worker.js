// Keeps the site for playing offline: at its install every file of this version of the site
// (zennovarSite, which the build writes above this script) goes into one cache named after the
// version, where the page has already put the large files it fetched; then the site is served
// from that cache, the network only for what it lacks. A new version of the site is a new
// script: it fills its own cache, takes over and removes the other versions' caches, so that a
// version is kept and replaced as a whole.
'use strict';

const kCache = 'zennovar-' + self.zennovarSite.version;
const kPrefix = 'zennovar-';

function urlOf(name) {
  return new URL(name, self.registration.scope).href;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    for (const name of self.zennovarSite.all) {
      const url = urlOf(name);
      if (await cache.match(url)) continue;
      const response = await fetch(url, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      await cache.put(url, response);
    }
    await self.skipWaiting();
  })());
});

async function removeOtherVersions() {
  for (const name of await caches.keys()) {
    if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await removeOtherVersions();
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  // A page of the version before, open while this one took over, may still have put its files
  // into its own version's cache after that was removed: each visit removes it again.
  if (request.mode === 'navigate') event.waitUntil(removeOtherVersions());
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    // The page with its query (the tests' ZEN_ names) and a folder's index are the same file.
    let url = new URL(request.url);
    url.search = '';
    if (url.pathname.endsWith('/')) url = new URL('index.html', url);
    const kept = await cache.match(url.href);
    return kept || fetch(request);
  })());
});
