// The game's offline copy. Each build has a cache of its own, filled when this worker installs; the
// caches of older builds go when it takes over. The game's own files come from the network while
// there is one, so a new build is played on the next visit, and from this build's cache when there is
// none. Every other request (a hosted level database, its event streams, analytics) is left alone and
// always goes to the network.
const build = "@BUILD@";
const cacheName = `tenshot-${build}`;
const files = "@FILES@";
const scope = new URL(self.registration.scope);
const gamePaths = new Set(files.map((name) => new URL(name, scope).pathname));

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Revalidated rather than taken blindly from the browser's cache, so the files match this build.
    await cache.addAll(files.map((name) => new Request(new URL(name, scope), { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("tenshot-") && name !== cacheName) await caches.delete(name);
    }
  })());
  // Taking over the open pages is not waited for: a page that is loading waits for this worker to
  // be active, and must not be what its activation waits on.
  self.clients.claim().catch(() => {});
});

async function fromNetworkOrCache(request, cachedName) {
  try {
    const answer = await fetch(request);
    if (answer.ok || answer.status === 304) return answer;
  } catch {
    // No network: the cached copy below.
  }
  const cache = await caches.open(cacheName);
  return (await cache.match(cachedName)) ?? Response.error();
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  if (request.mode === "navigate" && url.pathname === scope.pathname) {
    event.respondWith(fromNetworkOrCache(request, new URL("./", scope).href));
  } else if (gamePaths.has(url.pathname) && url.pathname !== scope.pathname) {
    event.respondWith(fromNetworkOrCache(request, new URL(url.pathname, scope).href));
  }
});
