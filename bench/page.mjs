// The page's first visit, measured in Debian's Chromium as a phone on mobile
// data: bytes on the wire and the time to the game's first frame.
//
//   bash tools/build.sh web && node bench/page.mjs [--runs 5] [--write]
//
// Profiles: the page's own machine without limits; emulated 4G (9 Mbit/s
// down, 60 ms round trip) with the CPU slowed 4x; slow 4G (1.6 Mbit/s,
// 150 ms) with 4x. Each run is a fresh browser profile (nothing cached, no
// service worker). Bytes on the wire are counted on the server's sockets
// (headers included), so they hold what the service worker fetches for its
// cache too. --write puts the table into docs/performance.md (between the
// page markers, which bench/table.py keeps).
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, cpus, loadavg } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const require = createRequire(join(root, 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { startServer } = await import(join(root, 'web', 'serve.mjs'));

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
};
const RUNS = Number(arg('--runs', '5'));
const WRITE = process.argv.includes('--write');
// --only 4G: the profiles whose name holds it, nothing written.
const ONLY = arg('--only', '');

const PROFILES = [
  { name: 'local, no limits', net: null, cpu: 1 },
  { name: '4G (9 Mbit/s, 60 ms) + 4× CPU', net: { latency: 60, down: 9e6, up: 9e6 }, cpu: 4 },
  { name: 'slow 4G (1.6 Mbit/s, 150 ms) + 4× CPU', net: { latency: 150, down: 1.6e6, up: 0.75e6 }, cpu: 4 },
];

let wire = 0;
const server = await startServer({ dir: join(root, 'web', 'dist'), port: 0, host: '127.0.0.1' });
server.on('connection', (s) => s.on('close', () => { wire += s.bytesWritten; }));
const url = `http://127.0.0.1:${server.address().port}/`;

async function once(profile) {
  const dataDir = mkdtempSync(join(tmpdir(), 'vorlune-bench-'));
  const context = await chromium.launchPersistentContext(dataDir, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    if (profile.net)
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: profile.net.latency,
        downloadThroughput: profile.net.down / 8, uploadThroughput: profile.net.up / 8,
      });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
    // When the splash first shows a moving bar, and when the game's first
    // frame replaces it.
    await page.addInitScript(() => {
      const seen = () => {
        const bar = document.querySelector('#splash .bar');
        if (bar && parseFloat(bar.style.width) > 0 && !window.__barAt) window.__barAt = performance.now();
        if (!window.__barAt) requestAnimationFrame(seen);
      };
      requestAnimationFrame(seen);
    });
    const before = wire;
    // The machine's load as the run starts: the figures are the page's CPU
    // as much as its bytes, and other work on the machine slows them.
    const load = loadavg()[0];
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.firstFrameAt, null, { timeout: 600000, polling: 50 });
    const t = await page.evaluate(() => {
      // Where the time before the first frame goes: the two first downloads
      // done, the wasm compiled, the game's main entered and returned.
      const res = performance.getEntriesByType('resource');
      const done = (re) => { const e = res.find((r) => re.test(r.name)); return e ? e.responseEnd : NaN; };
      const mark = (n) => { const m = performance.getEntriesByName('vorlune:' + n)[0]; return m ? m.startTime : NaN; };
      return {
        first: Module.firstFrameAt, bar: window.__barAt || null,
        phases: { wasm: done(/vorlune\.[0-9a-f]+\.wasm$/), data: done(/vorlune\.[0-9a-f]+\.data$/),
                  compiled: mark('compiled'), main: mark('main'), started: mark('started') },
      };
    });
    // The rest of the resources, put in after the first frame.
    const rest = await page.evaluate(async () => {
      while (!Module.vorluneRestMounted) await new Promise((r) => setTimeout(r, 50));
      return performance.getEntriesByName('vorlune:rest')[0].startTime;
    });
    // The service worker's cache filled too: then every byte of a first visit has gone.
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      while (!reg.active || reg.active.state !== 'activated') await new Promise((r) => setTimeout(r, 50));
    });
    await page.close();
    await context.close();
    // The sockets close with the browser: their bytes are counted then.
    await new Promise((r) => setTimeout(r, 200));
    return { first: t.first, bar: t.bar, bytes: wire - before, load, phases: { ...t.phases, rest } };
  } finally {
    await context.close().catch(() => {});
    rmSync(dataDir, { recursive: true, force: true });
  }
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const rows = [];
for (const p of PROFILES.filter((q) => q.name.includes(ONLY))) {
  const got = [];
  for (let i = 0; i < RUNS; ++i) got.push(await once(p));
  const row = {
    name: p.name,
    first: median(got.map((g) => g.first)),
    range: [Math.min(...got.map((g) => g.first)), Math.max(...got.map((g) => g.first))],
    bar: median(got.map((g) => g.bar ?? NaN)),
    bytes: median(got.map((g) => g.bytes)),
    load: [Math.min(...got.map((g) => g.load)), Math.max(...got.map((g) => g.load))],
    phases: Object.fromEntries(Object.keys(got[0].phases).map((k) => [k, median(got.map((g) => g.phases[k]))])),
  };
  rows.push(row);
  console.log(`${row.name}: first frame ${row.first.toFixed(0)} ms (${row.range.map((x) => x.toFixed(0)).join('–')}),` +
              ` bar from ${row.bar.toFixed(0)} ms, ${row.bytes} bytes on the wire,` +
              ` load ${row.load.map((x) => x.toFixed(1)).join('–')}; ` +
              Object.entries(row.phases).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(', '));
}
server.close();

const build = JSON.parse(readFileSync(join(root, 'web', 'dist', 'build.json'), 'utf8'));
let commit = '';
try { commit = execFileSync('git', ['-C', root, 'rev-parse', '--short', 'HEAD']).toString().trim(); } catch { /* not a clone */ }
const chromiumVersion = execFileSync(process.env.CHROMIUM || '/usr/bin/chromium', ['--version']).toString().trim();
const when = new Date().toISOString().slice(0, 16).replace('T', ' ');
const table = [
  '<!-- page:begin -->',
  '## The page: first visit on a phone',
  '',
  `The last run of \`node bench/page.mjs --write\` (after \`bash tools/build.sh web\`), ${when} UTC,`,
  `${cpus().length} cores, ${chromiumVersion}, commit ${commit}, page build ${build.version}; ${RUNS} runs a profile, each`,
  'a fresh browser profile (no cache, no service worker) as a 390 × 844 phone at 3× pixels. Medians.',
  '',
  '| profile | first game frame | (range) | progress bar moving from | bytes on the wire | load average | target |',
  '|---|---|---|---|---|---|---|',
  ...rows.map((r, i) => `| ${r.name} | ${r.first.toFixed(0)} ms | ${r.range.map((x) => x.toFixed(0)).join('–')} ms |` +
    ` ${r.bar.toFixed(0)} ms | ${r.bytes.toLocaleString('en')} | ${r.load.map((x) => x.toFixed(1)).join('–')} |` +
    (i === 1 ? ` first frame ≤ 1500 ms: ${r.first <= 1500 ? 'met' : '**missed**'}; bytes ≤ 1,000,000: ${r.bytes <= 1e6 ? 'met' : '**missed**'} |` : ' |')),
  '',
  'Bytes on the wire are counted on the server\'s sockets, headers included, from',
  'the first request to the service worker\'s cache being filled (the hashed',
  'files come out of the browser\'s HTTP cache for it; the icons and the manifest',
  'are fetched once more). The first game frame is `performance.now()` when the',
  'game has drawn its first frame and the splash goes; the progress bar moves',
  'from the first bytes of the wasm or the data. The load average (one minute,',
  `over ${cpus().length} cores) is the machine\'s as each run started: the page\'s own`,
  'CPU is most of the 4G figure, and other work on the machine stretches it.',
  '',
  'Where the time goes (medians, ms from the start of the load): the first',
  'screen\'s data and the wasm downloaded, the wasm compiled (it compiles',
  'while it streams in), the game\'s `main` entered (the data unpacked) and',
  'returned (the tables, the save record and the start screen built), the',
  'first frame drawn, and the second download (monsters, effects, sounds)',
  'put in after it.',
  '',
  '| profile | data | wasm | compiled | main | main done | first frame | rest in |',
  '|---|---|---|---|---|---|---|---|',
  ...rows.map((r) => `| ${r.name} | ${[r.phases.data, r.phases.wasm, r.phases.compiled, r.phases.main, r.phases.started, r.first, r.phases.rest].map((x) => x.toFixed(0)).join(' | ')} |`),
  '<!-- page:end -->',
].join('\n');
console.log('\n' + table);
if (WRITE && !ONLY) {
  const path = join(root, 'docs', 'performance.md');
  let doc = readFileSync(path, 'utf8');
  const a = doc.indexOf('<!-- page:begin -->'), b = doc.indexOf('<!-- page:end -->');
  doc = a >= 0 && b > a ? doc.slice(0, a) + table + doc.slice(b + '<!-- page:end -->'.length)
                        : doc.trimEnd() + '\n\n' + table + '\n';
  writeFileSync(path, doc);
  console.log(`written to ${path}`);
}
