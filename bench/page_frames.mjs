// The page's frame times on emulated phones: the built page (web/dist)
// served on loopback, Debian's Chromium driven by playwright-core (software
// raster, as the page test runs it), the start screen's opening animation and
// the first fight played on each phone. Writes its section of
// docs/performance.md (bench/page.sh runs it after building the page).
//
//   node bench/page_frames.mjs [--out docs/performance.md] [--only NAME]
//
// A frame is the time from one of the browser's animation frames to the
// next while the game drew in between; busy is the main thread's share of
// the wall time in tasks (the browser's own drawing included), from the
// DevTools protocol's TaskDuration.
import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { loadavg, cpus } from 'node:os';
import { fileURLToPath } from 'node:url';
import { execSync } from 'node:child_process';
import { chromium } from '../web/node_modules/playwright-core/index.mjs';
import { startServer } from '../web/serve.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const args = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const out = opt('--out', join(root, 'docs', 'performance.md'));
const only = opt('--only', '');

const START_BTN = 'Canvas/UINormal/StartPanel/startGameBtn';
const DIFF_DLG = 'Canvas/DialogUI/DifficultyDlg';
const FIRST_DIFF = 'Canvas/DialogUI/DifficultyDlg/list/DiffCell/chooseBtn';
const RUN_PANEL = 'Canvas/UINormal/MapPanel';
const NEXT_BTN = 'Canvas/UINormal/MapPanel/BattleEndUI/NextBtn';

const PHONES = [
  { name: '360×640 @2', width: 360, height: 640, dpr: 2, slowdown: 1 },
  { name: '390×844 @3', width: 390, height: 844, dpr: 3, slowdown: 1 },
  { name: '412×915 @2.625', width: 412, height: 915, dpr: 2.625, slowdown: 1 },
  { name: '390×844 @3, CPU 4× slower', width: 390, height: 844, dpr: 3, slowdown: 4 },
];

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execSync('command -v chromium || command -v chromium-browser', { shell: '/bin/sh' }).toString().trim();
}

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

// Starts counting: the browser's frames in which the game drew.
async function record(page, cdp) {
  await page.evaluate(() => {
    const s = (window.__bench = { times: [], last: 0, frames: Module.framesDrawn(), on: true });
    const tick = (t) => {
      if (!s.on) return;
      const f = Module.framesDrawn();
      if (f !== s.frames && s.last) s.times.push(t - s.last);
      s.frames = f;
      s.last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  const m = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(m.metrics.map((x) => [x.name, x.value]));
}

async function stop(page, cdp, before) {
  const m = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
  const times = await page.evaluate(() => {
    window.__bench.on = false;
    return window.__bench.times;
  });
  const sorted = times.slice().sort((a, b) => a - b);
  const wall = m.Timestamp - before.Timestamp;
  return {
    frames: times.length,
    p50: percentile(sorted, 50),
    p90: percentile(sorted, 90),
    p99: percentile(sorted, 99),
    busy: wall > 0 ? (m.TaskDuration - before.TaskDuration) / wall : NaN,
  };
}

async function rectOf(page, path) {
  return page.evaluate((p) => Module.nodeRect(p), path);
}

// Taps once the node is where a finger reaches it and the screen under it
// has settled (as the page test does): a tap that lands on a button still
// sliding in is dropped by the game, and the run would wait for ever.
async function tap(page, path, wait) {
  await page.waitForFunction((p) => Module.tapReady(p), path, wait);
  const r = await rectOf(page, path);
  if (!r) throw new Error(`${path} is not on screen`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

async function runPhone(browser, url, phone) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.dpr, isMobile: true,
    hasTouch: true, locale: 'zh-CN',
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  if (phone.slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: phone.slowdown });
  // Waits on the game's own state, with room for a slow machine.
  const long = { timeout: 120000 * phone.slowdown };
  // While frames are counted the waits look now and then, not at every
  // frame: a look asks the page for a node's place, which is work on the
  // main thread being measured.
  const measuring = { ...long, polling: 200 };
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.vorluneReady, null, long);
    // The opening animation: from the first frame until the loop sleeps.
    let before = await record(page, cdp);
    await page.waitForFunction(() => Module.sleeping(), null, measuring);
    const start = await stop(page, cdp, before);

    // Idle: the start screen draws nothing.
    const idleFrom = await page.evaluate(() => Module.framesDrawn());
    await page.waitForTimeout(1000);
    const idle = (await page.evaluate(() => Module.framesDrawn())) - idleFrom;

    await tap(page, START_BTN, long);
    await page.waitForFunction((p) => Module.nodeRect(p) !== null, DIFF_DLG, long);
    await page.waitForFunction(() => Module.sleeping(), null, long);
    await tap(page, FIRST_DIFF, long);
    await page.waitForFunction((p) => Module.nodeRect(p) !== null, RUN_PANEL, long);
    // The first fight, until its choice bar has slid in.
    before = await record(page, cdp);
    await page.waitForFunction((p) => {
      const r = Module.nodeRect(p);
      return r !== null && r.x + r.width <= window.innerWidth;
    }, NEXT_BTN, measuring);
    const fight = await stop(page, cdp, before);
    return { start, fight, idle };
  } finally {
    await context.close();
  }
}

const ms = (v) => (Number.isFinite(v) ? `${v.toFixed(1)} ms` : '–');
const pct = (v) => (Number.isFinite(v) ? `${(v * 100).toFixed(0)} %` : '–');

async function main() {
  const server = await startServer({ dir: join(root, 'web', 'dist'), port: 0, host: '127.0.0.1' });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const rows = [];
  // What else the machine was doing: the throttled rows move with it.
  const load = loadavg()[0];
  try {
    for (const phone of PHONES) {
      if (only && !phone.name.includes(only)) continue;
      const r = await runPhone(browser, url, phone);
      for (const [scene, s] of [['start animation', r.start], ['first fight', r.fight]]) {
        const row = `| ${phone.name} | ${scene} | ${s.frames} | ${ms(s.p50)} | ${ms(s.p90)} | ${ms(s.p99)} | ${pct(s.busy)} |`;
        console.log(row);
        rows.push(row);
      }
      rows.push(`| ${phone.name} | idle start screen, 1 s | ${r.idle} frames | | | | |`);
      console.log(rows[rows.length - 1]);
    }
  } finally {
    await browser.close();
    server.close();
  }
  const version = (await chromium.launch({ executablePath: chromiumPath() }).then(async (b) => {
    const v = b.version();
    await b.close();
    return v;
  }));
  let commit = 'unknown';
  try { commit = execSync('git rev-parse --short HEAD', { cwd: root }).toString().trim(); } catch { /* no git */ }
  const section = `<!-- page run -->
## The page on phones

The last run of \`bash bench/page.sh\` (it builds the page and plays it in
Debian's Chromium ${version}, headless, software raster, through
playwright-core; not part of CI), ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC, commit ${commit},
on this machine shared with other work (load average ${load.toFixed(1)} on ${cpus().length} cores when it
began). A frame is the time from one of the
browser's animation frames to the next in which the game drew; busy is the
main thread's share of the wall time spent in tasks (the browser's drawing of
the canvas included). The start animation runs from the page being ready to
the loop sleeping; the fight from the run screen to the choice bar having slid
in. The 4× slower CPU is the DevTools protocol's CPU throttling.

| phone | scene | frames | p50 | p90 | p99 | main thread busy |
|---|---|---|---|---|---|---|
${rows.join('\n')}

How the page gets there: each frame is compared with the last one command by
command, and only the pixel boxes of what changed are cleared and drawn again
(a frame with no change draws nothing); a sprite drawn unturned at the same
pixel size for a second frame is resampled once into a copy of that size and
from then on copied pixel on pixel, so the fight's shaking wall (a picture
over the whole screen, which makes those frames redraw all of it) costs plain
copies; pictures are smoothed only where they are resampled, and bilinear
where they are; clips fall on whole pixels; the canvas is desynchronized, so
the compositor reads it where it is drawn instead of being handed a copy of
the whole buffer every frame (on a dense phone that copy had cost more than
the drawing); the drawing buffer stays at two pixels per CSS pixel on a
three-pixel phone (at three it cost half again as much per frame for text and
art that look the same at arm's length). The 2x sprites are not used on these
phones: with the buffer at two pixels per CSS pixel a 390-wide phone shows
1.08 buffer pixels per canvas unit, under the 1.25 from which both builds take
the 2x set. The fights are not seeded, so two runs play different fights.
<!-- /page run -->`;
  let doc = existsSync(out) ? readFileSync(out, 'utf8') : '# Performance\n';
  const a = doc.indexOf('<!-- page run -->'), b = doc.indexOf('<!-- /page run -->');
  if (a >= 0 && b > a) doc = doc.slice(0, a) + section + doc.slice(b + '<!-- /page run -->'.length);
  else doc = doc.replace(/\n*$/, '\n\n') + section + '\n';
  if (!only) writeFileSync(out, doc);
  console.log(only ? '(--only: not written)' : `written to ${out}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
