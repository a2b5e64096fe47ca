// The page's service worker (web/pack.mjs fills in the version and the list).
//
// Every file of a build is cached at install under that build's version, and
// served from there first: after one visit the game starts without a
// network. A new build (new sw.js bytes) installs beside the old one and
// takes over at once, and the page loaded next is the new one; a page still
// running the previous build finds its own files in the previous cache,
// which stays until the build after. The hashed names never mean two things,
// so the two builds' files cannot mix.
'use strict';
const VERSION = '@version@';
const PRECACHE = ['@precache@'];
const PREFIX = 'vorlune-';
const CURRENT = PREFIX + VERSION;
// The caches kept: this build's and the one before it.
const KEEP = 2;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CURRENT);
    // Through the browser's HTTP cache: the page has just downloaded the
    // hashed files (kept there for a year), and the entry points are sent
    // to be checked again each time.
    await cache.addAll(PRECACHE);
    // The order of the builds, for dropping old ones later.
    const order = await caches.open(PREFIX + 'order');
    await order.put(new Request('./__build__/' + VERSION), new Response(String(Date.now())));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const order = await caches.open(PREFIX + 'order');
    const builds = [];
    for (const req of await order.keys()) {
      const m = /\/__build__\/(.+)$/.exec(req.url);
      if (m) builds.push({ version: m[1], at: Number(await (await order.match(req)).text()), req });
    }
    builds.sort((a, b) => b.at - a.at);
    const keep = new Set([VERSION]);
    for (const b of builds) if (keep.size < KEEP) keep.add(b.version);
    for (const name of await caches.keys()) {
      if (!name.startsWith(PREFIX) || name === PREFIX + 'order') continue;
      if (!keep.has(name.slice(PREFIX.length))) await caches.delete(name);
    }
    for (const b of builds) if (!keep.has(b.version)) await order.delete(b.req);
    await self.clients.claim();
  })());
});

// Which build this worker is, for a page that asks (the tests do).
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CURRENT);
    // A page load is always this build's page.
    if (req.mode === 'navigate') {
      const page = await cache.match('./', { ignoreSearch: true });
      if (page) return page;
      // Not cached yet (the first load): the network, never an older build's page.
      return fetch(req);
    }
    const hit = (await cache.match(req, { ignoreSearch: true })) || (await caches.match(req, { ignoreSearch: true }));
    if (hit) return hit;
    const res = await fetch(req);
    // A 2x sprite is not cached at install (only a dense screen wants it):
    // it is kept once fetched, so that it is there without a network too.
    if (res.ok && new URL(req.url).pathname.includes('/Sprites@2x/')) await cache.put(req, res.clone());
    return res;
  })());
});
