// SPDX-License-Identifier: MIT
// The service worker: every file of the game is cached when the page is first opened, and
// served from the cache from then on, so the game opens and plays with no network. A new build
// (a new cache name) replaces the old cache on its first visit.
const CACHE = "salon-v2";
const FILES = [
  "./",
  "./index.html",
  "./manifest.webmanifest",
  "./salon.js",
  "./salon.wasm",
  "./salon.data",
  "./icons/icon-192.png",
  "./icons/icon-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// Cache first; what the cache lacks comes from the network (and is kept, when it is ours).
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, {ignoreSearch: true}).then((hit) => {
      if (hit) return hit;
      return fetch(event.request).then((response) => {
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(event.request, copy));
        }
        return response;
      });
    }));
});
