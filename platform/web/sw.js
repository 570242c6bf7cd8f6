// Keeps the game on the device: every file of the build is cached when this worker
// installs, and served from the cache from then on, so the game starts offline after the
// first visit. The build writes its file list and a version made from their contents below;
// a new build is a new worker, which caches the new files and drops the old cache.
"use strict";

const version = "@VERSION@";
const files = @FILES@;
const cacheName = `pawclinic-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("pawclinic-") &&
      name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  // The game's files from the cache (a query string such as ?seed=7 names the same page);
  // anything else from the network.
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
