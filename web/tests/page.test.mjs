// The browser build end to end: the page from web/dist served on loopback,
// Debian's Chromium driven by playwright-core as a phone (touch, 3x pixels),
// taps at the places the game itself reports for its nodes.
//
//   node --test tests/            (after tools/build.sh web)
// CHROMIUM=/path/to/chromium picks the browser; otherwise the chromium on PATH.
//
// Every wait is on the game's own state (a node shown, the loop asleep, a
// target settled), never on the clock; the time limits only stop a test
// that would otherwise hang, and are long enough for a machine many times
// slower than a developer's (VORLUNE_PAGE_WAIT_S sets them, in seconds).
// VORLUNE_PAGE_SLOWDOWN=N runs every page with its CPU slowed N times, to
// try the suite as such a machine would run it.
// A wait that runs out leaves a screenshot and the game's state in
// test-results/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { accessSync, constants, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, appendFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';
import { pack } from '../pack.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const dist = join(here, '..', 'dist');
const raw = join(here, '..', '..', 'build-web', 'page');
const results = join(here, '..', 'test-results');
const WAIT = Number(process.env.VORLUNE_PAGE_WAIT_S || 600) * 1000;
const SLOWDOWN = Number(process.env.VORLUNE_PAGE_SLOWDOWN || 1);

const START_BTN = 'Canvas/UINormal/StartPanel/startGameBtn';
const DIFF_DLG = 'Canvas/DialogUI/DifficultyDlg';
const FIRST_DIFF = 'Canvas/DialogUI/DifficultyDlg/list/DiffCell/chooseBtn';
const RUN_PANEL = 'Canvas/UINormal/MapPanel';
const NEXT_BTN = 'Canvas/UINormal/MapPanel/BattleEndUI/NextBtn';
const DETAIL_DLG = 'Canvas/DialogUI/MonsterDetailDlg';
const RESULT_DLG = 'Canvas/DialogUI/PassLvlDlg';
const GOLD_TXT = 'Canvas/UINormal/MapPanel/topUI/gold/goldTxt';
const SAVE_KEY = 'vorlune/save/save.json';

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = join(dir, name);
      try {
        accessSync(p, constants.X_OK);
        return p;
      } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM=/path/to/chromium)');
}

// The folder being served; a test switches it to serve a new build.
let serving = dist;
let server, browser, url;
const LAUNCH = () => ({
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});

before(async () => {
  server = await startServer({ dir: () => serving, port: 0, host: '127.0.0.1' });
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch(LAUNCH());
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each.
// Everything the page says on its console above debug level is kept.
// `profile`: a folder for a browser profile of its own (not incognito, as
// installing needs).
async function phone({ width = 390, height = 844, profile = null } = {}) {
  const device = { viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'zh-CN' };
  const context = profile ? await chromium.launchPersistentContext(profile, { ...LAUNCH(), ...device })
                          : await browser.newContext(device);
  const page = context.pages()[0] || await context.newPage();
  if (SLOWDOWN > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: SLOWDOWN });
  const problems = [];
  const debug = [];
  page.on('pageerror', (e) => problems.push(`pageerror: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problems.push(`console.${m.type()}: ${m.text()}`);
    else if (m.type() === 'debug') debug.push(m.text());
  });
  return { context, page, problems, debug };
}

// What the game looks like when a wait runs out.
async function evidence(page, what) {
  mkdirSync(results, { recursive: true });
  const name = what.replace(/[^a-z0-9]+/gi, '-').slice(0, 60);
  try {
    await page.screenshot({ path: join(results, `timeout-${name}.png`), timeout: 30000 });
    const state = await page.evaluate(() => ({
      ready: !!(window.Module && Module.vorluneReady), error: window.Module && Module.vorluneError,
      frames: window.Module && Module.framesDrawn && Module.framesDrawn(),
      sleeping: window.Module && Module.sleeping && Module.sleeping(),
      controller: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
      save: localStorage.getItem('vorlune/save/save.json'),
    }));
    appendFileSync(join(results, 'timeouts.txt'), `${what}: ${JSON.stringify(state)}\n`);
  } catch { /* the page is gone */ }
}

async function waitFor(page, fn, arg, what) {
  try {
    await page.waitForFunction(fn, arg, { timeout: WAIT });
  } catch (e) {
    await evidence(page, what);
    throw new Error(`waiting for ${what}: ${e.message}`);
  }
}

// The same for a question the page answers asynchronously (waitFor would
// take the promise itself for a yes): asked again every tenth of a second.
async function waitForAnswer(page, fn, arg, what) {
  const deadline = Date.now() + WAIT;
  while (!(await page.evaluate(fn, arg))) {
    if (Date.now() > deadline) {
      await evidence(page, what);
      throw new Error(`waiting for ${what}: no answer in ${WAIT / 1000} s`);
    }
    await page.evaluate(() => new Promise((done) => setTimeout(done, 100)));
  }
}

async function open(page, path = '') {
  await page.goto(url + path, { timeout: WAIT });
  await ready(page);
}

async function ready(page) {
  await waitFor(page, () => window.Module && (Module.vorluneReady || Module.vorluneError), null, 'the game to start');
  const error = await page.evaluate(() => Module.vorluneError || '');
  assert.equal(error, '', 'the game started');
}

// Until nothing moves: no tween, no timed call, nothing queued. The loop
// has then paused itself.
async function settle(page, what = 'the game to come to rest') {
  await waitFor(page, () => Module.sleeping(), null, what);
}

async function rectOf(page, path) {
  return page.evaluate((p) => Module.nodeRect(p), path);
}

async function textOf(page, path) {
  return page.evaluate((p) => Module.nodeText(p), path);
}

// A finger's tap, once the game would take it: the node is on screen and
// has stood still there (a tap on something still sliding in is lost).
async function tap(page, path) {
  await waitFor(page, (p) => Module.tapReady(p), path, `${path} to take a tap`);
  const r = await rectOf(page, path);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

const shown = (page, path, what) => waitFor(page, (p) => Module.nodeRect(p) !== null, path, what);
const gone = (page, path, what) => waitFor(page, (p) => Module.nodeRect(p) === null, path, what);

// The choice bar after a won fight, slid in whole.
const choiceBar = (page) => waitFor(page, (p) => {
  const r = Module.nodeRect(p);
  return r !== null && r.x + r.width <= window.innerWidth && Module.tapReady(p);
}, NEXT_BTN, 'the choice bar after the first fight');

const barGone = (page) => waitFor(page, (p) => {
  const r = Module.nodeRect(p);
  return r === null || r.x >= window.innerWidth;
}, NEXT_BTN, 'the choice bar to leave');

async function startRun(page) {
  await tap(page, START_BTN);
  await shown(page, DIFF_DLG, 'the difficulty dialog');
  assert.match(await textOf(page, FIRST_DIFF), /普通/);
  await tap(page, FIRST_DIFF);
  await gone(page, DIFF_DLG, 'the dialog to close');
  await shown(page, RUN_PANEL, 'the run screen');
}

// The save record as the page keeps it in localStorage.
async function record(page) {
  const text = await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
  assert.ok(text, 'a record is in localStorage');
  const j = JSON.parse(text);
  return j.data && typeof j.data === 'object' ? j.data : j;
}

const hide = (page, state) => page.evaluate((s) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
  document.dispatchEvent(new Event('visibilitychange'));
}, state);

// Looks at a screenshot's pixels inside a rectangle (CSS pixels): the ink
// that differs from the rectangle's own background colour, split into
// glyph-sized columns.
async function inkIn(page, png, rect) {
  return page.evaluate(async ({ b64, rect, dpr }) => {
    const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
    const bmp = await createImageBitmap(blob);
    const c = document.createElement('canvas');
    c.width = bmp.width;
    c.height = bmp.height;
    const x = c.getContext('2d');
    x.drawImage(bmp, 0, 0);
    const l = Math.round(rect.x * dpr), t = Math.round(rect.y * dpr);
    const w = Math.round(rect.width * dpr), h = Math.round(rect.height * dpr);
    const d = x.getImageData(l, t, w, h).data;
    // The background is the most common colour in the rectangle.
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      const k = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    const bg = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
    const br = bg >> 16, bgG = (bg >> 8) & 255, bb = bg & 255;
    const ink = new Uint8Array(w * h);
    let total = 0;
    for (let p = 0; p < w * h; ++p) {
      const dr = d[p * 4] - br, dg = d[p * 4 + 1] - bgG, db = d[p * 4 + 2] - bb;
      if (Math.abs(dr) + Math.abs(dg) + Math.abs(db) > 120) { ink[p] = 1; ++total; }
    }
    // Runs of columns holding ink: a character is one or a few of them.
    const col = (cx) => { for (let y = 0; y < h; ++y) if (ink[y * w + cx]) return true; return false; };
    const runs = [];
    let open = false;
    for (let cx = 0; cx < w; ++cx) {
      if (!col(cx)) { open = false; continue; }
      if (open) runs[runs.length - 1][1] = cx;
      else runs.push([cx, cx]);
      open = true;
    }
    // Each run's ink as a string of its rows, to tell the glyphs apart.
    const shapes = runs.map(([a, b]) => {
      let s = '';
      for (let y = 0; y < h; ++y) for (let cx = a; cx <= b; ++cx) s += ink[y * w + cx];
      return s;
    });
    return { total, area: w * h, runs: runs.map(([a, b]) => b - a + 1), distinct: new Set(shapes).size, height: h };
  }, { b64: png.toString('base64'), rect, dpr: 3 });
}

test('a first visit shows the download on the splash, plays into a fight and its choice bar, quietly, and the run is there after a reload', async () => {
  const { context, page, problems, debug } = await phone();
  try {
    // The splash's bar as it moves, seen from the page itself: every change
    // of its width from the first one on, and whether the game had drawn
    // yet when it was made.
    await page.addInitScript(() => {
      window.__bar = [];
      new MutationObserver((records) => {
        for (const r of records) {
          if (!r.target.classList || !r.target.classList.contains('bar')) continue;
          const was = /width:\s*([\d.]+)%/.exec(r.oldValue || '');
          if (was) window.__bar.push([parseFloat(was[1]), false]);
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'], attributeOldValue: true });
      const first = () => {
        if (window.Module && Module.firstFrameAt) {
          const bar = document.querySelector('#splash .bar');
          window.__bar.push([parseFloat(bar.style.width), true]);
        } else requestAnimationFrame(first);
      };
      requestAnimationFrame(first);
    });
    await open(page);
    await settle(page);
    assert.equal(await textOf(page, START_BTN), '开始游戏');
    const bar = await page.evaluate(() => window.__bar);
    const before = bar.filter(([, drawn]) => !drawn).map(([w]) => w);
    assert.ok(before.some((w) => w > 0 && w < 100), `the bar moved before the first frame: ${JSON.stringify(bar)}`);
    assert.deepEqual(before, [...before].sort((a, b) => a - b), 'the bar only grows');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('splash')).display), 'none');

    await startRun(page);
    // The first fight plays out on its own; a win slides the choice bar in
    // from the right edge of the page.
    await choiceBar(page);
    await tap(page, NEXT_BTN);
    await barGone(page);

    // Leaving the page pauses the game, which saves; the record is in
    // localStorage before the page is gone.
    await page.reload({ timeout: WAIT });
    await ready(page);
    await settle(page);
    assert.match(await textOf(page, START_BTN), /^继续游戏/, 'the run survived the reload');

    // The engine's lines went to the debug level, the error-level set-up
    // line of the ad SDK among them; nothing above it.
    assert.ok(debug.some((l) => l.startsWith('[vorlune] ')), 'engine lines on console.debug');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('with ?debug the engine lines keep their levels on the console', async () => {
  const { context, page, problems, debug } = await phone();
  const info = [];
  page.on('console', (m) => { if (m.type() === 'log') info.push(m.text()); });
  try {
    await open(page, '?debug');
    await settle(page);
    assert.ok(info.some((l) => l.startsWith('[vorlune] INFO ')), 'info lines as console.log');
    assert.ok(problems.every((p) => p.startsWith('console.error: [vorlune] ERROR ')), problems.join('\n'));
    assert.ok(!debug.some((l) => l.startsWith('[vorlune] ')), 'none hidden at debug level');
  } finally {
    await context.close();
  }
});

test('the start screen on a phone shows drawn Chinese text, its buttons inside the page', async () => {
  const { context, page } = await phone();
  try {
    await open(page);
    await settle(page);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    // Past two pixels per CSS pixel the buffer stays at two; the compositor
    // scales the rest of the way.
    assert.deepEqual(size, [390 * 2, 844 * 2], 'the drawing buffer is CSS size x min(devicePixelRatio, 2)');

    const png = await page.screenshot();
    mkdirSync(results, { recursive: true });
    writeFileSync(join(results, 'start-phone.png'), png);

    // 开始游戏 in the middle of the button (clear of its rounded corners):
    // strokes of four different characters. Missing glyphs would be drawn
    // as four identical boxes, a missing font as nothing.
    const btnRect = await rectOf(page, START_BTN);
    const label = { x: btnRect.x + btnRect.width * 0.15, y: btnRect.y + btnRect.height * 0.15,
                    width: btnRect.width * 0.7, height: btnRect.height * 0.7 };
    const ink = await inkIn(page, png, label);
    assert.ok(ink.total > ink.area * 0.02, `ink in the label: ${ink.total} of ${ink.area}`);
    assert.ok(ink.runs.length >= 4, `glyph columns ${JSON.stringify(ink.runs)}`);
    assert.ok(ink.distinct >= 4, `${ink.distinct} different shapes among ${ink.runs.length} columns`);
    const widest = Math.max(...ink.runs);
    assert.ok(widest < label.width * 3 * 0.4, 'no run spans the label: the ink is separate characters');
    assert.ok(btnRect.x > 0 && btnRect.x + btnRect.width < 390, 'the button lies inside the page');
  } finally {
    await context.close();
  }
});

// The 2x sprites go to a buffer that shows more than 1.25 pixels per canvas
// unit, as in the window: on a 390-wide phone the buffer (at two pixels per
// CSS pixel) shows 1.08 and takes the 1x set; 480 wide shows 1.33. They are
// not in the first download: each is fetched once the first frame is drawn,
// its 1x sprite showing meanwhile, and the screen is drawn again with it.
test('a dense screen fetches the 2x sprites after its first frame and draws them; a 390-wide phone fetches none', async () => {
  for (const { width, height, twins } of [{ width: 390, height: 844, twins: false }, { width: 480, height: 854, twins: true }]) {
    const { context, page, problems } = await phone({ width, height });
    try {
      await page.addInitScript(() => {
        const plain = window.fetch;
        window.__twins = [];
        window.fetch = function (what, ...rest) {
          if (String(what).includes('Sprites@2x/'))
            window.__twins.push({ url: String(what), drawn: !!(window.Module && Module.framesDrawn && Module.framesDrawn() > 0) });
          return plain.call(this, what, ...rest);
        };
      });
      const arrived = twins ? page.waitForResponse((r) => r.url().includes('Sprites@2x/bg_dungeon.'), { timeout: WAIT }) : null;
      await open(page);
      if (twins) {
        const r = await arrived;
        assert.equal(r.status(), 200, 'the 2x background is served');
        const frames = await page.evaluate(() => Module.framesDrawn());
        await waitFor(page, (n) => Module.framesDrawn() > n, frames, 'a frame with the 2x background');
      }
      await settle(page);
      const asked = await page.evaluate(() => window.__twins);
      if (twins) {
        assert.ok(asked.length > 0, `${width} wide asks for 2x sprites`);
        assert.ok(asked.every((a) => a.drawn), `none before the first frame: ${JSON.stringify(asked.filter((a) => !a.drawn))}`);
        assert.ok(asked.every((a) => /Sprites@2x\/[a-z0-9_]+\.[0-9a-f]{12}\.webp$/.test(a.url)), 'by their hashed names');
      } else {
        assert.deepEqual(asked, [], `${width} wide asks for no 2x sprite`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  }
});

test('nothing is drawn while nothing moves, and a touch wakes the loop', async () => {
  const { context, page } = await phone();
  try {
    await open(page);
    await settle(page);
    const frames = await page.evaluate(() => Module.framesDrawn());
    // Twenty animation frames of the browser go by without one of the game's.
    await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const tick = () => (++n >= 20 ? done() : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }));
    assert.equal(await page.evaluate(() => Module.framesDrawn()), frames);

    await tap(page, START_BTN);
    await shown(page, DIFF_DLG, 'the difficulty dialog');
    assert.ok(await page.evaluate(() => Module.framesDrawn()) > frames, 'the tap was drawn');
  } finally {
    await context.close();
  }
});

test('a finger that slides off a button drags instead of tapping it', async () => {
  const { context, page } = await phone();
  try {
    await open(page);
    await settle(page);
    await waitFor(page, (p) => Module.tapReady(p), START_BTN, 'the start button to take a tap');
    const r = await rectOf(page, START_BTN);
    const x = r.x + r.width / 2, y = r.y + r.height / 2;
    // Raw touches, as a finger makes them: down, ten moves, up.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    for (let i = 1; i <= 10; ++i)
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y + 12 * i }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await settle(page);
    assert.equal(await rectOf(page, DIFF_DLG), null, 'the drag did not press the button');

    await tap(page, START_BTN);
    await shown(page, DIFF_DLG, 'the difficulty dialog after a tap');
  } finally {
    await context.close();
  }
});

test('hiding the page pauses the game and saves; showing it again resumes', async () => {
  const { context, page } = await phone();
  try {
    await open(page);
    await settle(page);
    await waitFor(page, (p) => Module.tapReady(p), START_BTN, 'the start button to take a tap');
    const savesBefore = await page.evaluate(() => Module.savesWritten());
    await hide(page, 'hidden');
    assert.ok(await page.evaluate(() => Module.savesWritten()) > savesBefore, 'the game saved on pause');
    assert.ok(await record(page), 'the record is in localStorage');

    // While hidden a touch is queued but nothing is drawn.
    const frames = await page.evaluate(() => Module.framesDrawn());
    const r = await rectOf(page, START_BTN);
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await page.evaluate(() => Module.framesDrawn()), frames);

    await hide(page, 'visible');
    await shown(page, DIFF_DLG, 'the queued tap to open the dialog');
  } finally {
    await context.close();
  }
});

test('a quick double tap on 下一层 goes down one floor and opens nothing', async () => {
  const { context, page, problems } = await phone();
  try {
    await open(page);
    await settle(page);
    await startRun(page);
    await choiceBar(page);
    // From here on the page notes whether the monster's detail ever shows.
    await page.evaluate((p) => {
      window.__detail = false;
      const look = () => { if (Module.nodeRect(p) !== null) window.__detail = true; requestAnimationFrame(look); };
      look();
    }, DETAIL_DLG);
    const r = await rectOf(page, NEXT_BTN);
    const x = r.x + r.width / 2, y = r.y + r.height / 2;
    // Two taps 60 ms apart, the second one sent once the game has drawn a
    // frame after the first. Each touch carries the time it happened, as a
    // real one does, and the game counts it then, however late its frame
    // gets to it.
    const cdp = await context.newCDPSession(page);
    const touch = async (at) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }], timestamp: at });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [], timestamp: at + 0.02 });
    };
    const frames = await page.evaluate(() => Module.framesDrawn());
    const first = Date.now() / 1000;
    await touch(first);
    await waitFor(page, (n) => Module.framesDrawn() > n, frames, 'a frame after the first tap');
    await touch(first + 0.06);
    // The next fight plays to its end: the choice bar again, or the result.
    await waitFor(page, ([bar, result]) => {
      const r = Module.nodeRect(bar);
      return (r !== null && r.x + r.width <= window.innerWidth) || Module.nodeRect(result) !== null;
    }, [NEXT_BTN, RESULT_DLG], 'the second fight to end');
    assert.equal(await page.evaluate(() => window.__detail), false, 'the monster detail never opened');
    await hide(page, 'hidden');
    assert.equal((await record(page)).floorNum, 2);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a tab killed mid-floor-2 continues there: its localStorage in a fresh page gives 继续游戏 on floor 2 with the same gold', async () => {
  const first = await phone();
  let kept;
  try {
    await open(first.page);
    await settle(first.page);
    await startRun(first.page);
    await choiceBar(first.page);
    await tap(first.page, NEXT_BTN);
    // The descent is saved as it happens: floor 2 is in localStorage while
    // its fight is on, without the page ever being hidden or closed.
    await waitFor(first.page, (k) => {
      const t = localStorage.getItem(k);
      const j = t && JSON.parse(t);
      return j && (j.data || j).floorNum === 2;
    }, SAVE_KEY, 'floor 2 in the record');
    // The storage as it stands at that moment, as a killed tab leaves it.
    kept = await first.page.evaluate(() => {
      const out = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const k = localStorage.key(i);
        if (k.startsWith('vorlune/')) out[k] = localStorage.getItem(k);
      }
      return out;
    });
    assert.deepEqual(first.problems, []);
  } finally {
    await first.context.close();
  }
  const data = JSON.parse(kept[SAVE_KEY]);
  const saved = data.data || data;
  assert.equal(saved.floorNum, 2);

  const { context, page, problems } = await phone();
  try {
    await page.addInitScript((items) => {
      if (sessionStorage.getItem('restored')) return;
      sessionStorage.setItem('restored', '1');
      for (const [k, v] of Object.entries(items)) localStorage.setItem(k, v);
    }, kept);
    await open(page);
    await settle(page);
    assert.match(await textOf(page, START_BTN), /^继续游戏/);
    await tap(page, START_BTN);
    await shown(page, RUN_PANEL, 'the run screen');
    assert.equal(await textOf(page, GOLD_TXT), `金币 ${saved.gold}`, 'the same gold');
    assert.equal((await record(page)).floorNum, 2, 'the same floor');
    assert.deepEqual((await record(page)).monsterObjIds, saved.monsterObjIds, 'the same slots');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the start screen needs only the first download; the rest comes after it, and a run waits for its pictures and sounds', async () => {
  const { context, page, problems, debug } = await phone();
  try {
    // The second download fails until the player is past the start screen.
    let askedFor;
    const asked = new Promise((done) => { askedFor = done; });
    const block = (route) => { askedFor(); return route.abort(); };
    await page.route(/vorlune-more\./, block);
    // Every resource the game asks for and does not find, until the rest is in.
    await page.addInitScript(() => {
      window.__missing = [];
      const hook = () => {
        if (!window.Module) return requestAnimationFrame(hook);
        (Module.preRun = Module.preRun || []).push(() => {
          const open = FS.open;
          FS.open = function (path, ...rest) {
            try {
              return open.call(this, path, ...rest);
            } catch (e) {
              if (String(path).startsWith('/res/') && !Module.vorluneRestMounted) window.__missing.push(String(path));
              throw e;
            }
          };
        });
      };
      hook();
    });
    await open(page);
    await settle(page);
    await asked;
    assert.equal(await page.evaluate(() => !!Module.vorluneRestMounted), false, 'the rest is not in');
    assert.equal(await textOf(page, START_BTN), '开始游戏');
    // Every picture of the start screen was there without it.
    assert.deepEqual(await page.evaluate(() => window.__missing), [], 'nothing of the start screen waits for the rest');
    assert.deepEqual(debug.filter((l) => /not found/.test(l)), [], 'no sprite missing');

    // The player taps on before it is in: the sound and the run's pictures wait.
    await startRun(page);
    const frames = await page.evaluate(() => Module.framesDrawn());
    await waitFor(page, (n) => Module.framesDrawn() > n + 2, frames, 'the run screen drawn without its pictures');
    assert.equal(await page.evaluate(() => !!Module.vorluneRestMounted), false, 'the rest is still not in');
    await page.unroute(/vorlune-more\./, block);
    await page.evaluate(() => window.dispatchEvent(new Event('online')));
    await waitFor(page, () => !!Module.vorluneRestMounted, null, 'the rest to be put in');
    await choiceBar(page);
    assert.ok(Object.keys((await page.evaluate(() => Module.audioState())).started).length > 0, 'sounds were played');
    assert.deepEqual(debug.filter((l) => /not found/.test(l)), [], 'no sprite missing');
    // The browser's own line for each refused download, nothing else.
    assert.deepEqual(problems.filter((p) => p !== 'console.error: Failed to load resource: net::ERR_FAILED'), []);
  } finally {
    await context.close();
  }
});

test('a phone held sideways is asked to turn upright, and the overlay goes when it is', async () => {
  const { context, page } = await phone({ width: 844, height: 390 });
  try {
    await open(page);
    const turn = () => page.evaluate(() => {
      const el = document.getElementById('turn');
      return getComputedStyle(el).display !== 'none' ? el.textContent.trim() : '';
    });
    assert.equal(await turn(), '请将手机竖过来');
    await page.setViewportSize({ width: 390, height: 844 });
    await waitFor(page, () => getComputedStyle(document.getElementById('turn')).display === 'none', null,
                  'the overlay to go');
    await settle(page);
    await tap(page, START_BTN);
    await shown(page, DIFF_DLG, 'the game to take taps upright');
  } finally {
    await context.close();
  }
});

test('after one visit the page installs, plays offline to the first fight, and takes a new build on the next load', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'vorlune-profile-'));
  const { context, page, problems } = await phone({ profile });
  // A second build beside the first: the same game with one byte more in
  // its script, so every name that depends on it changes.
  const rawB = mkdtempSync(join(tmpdir(), 'vorlune-raw-'));
  const distB = mkdtempSync(join(tmpdir(), 'vorlune-dist-'));
  try {
    await open(page);
    await settle(page);
    await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 'the service worker to take the page');
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');

    await context.setOffline(true);
    await page.reload({ timeout: WAIT });
    await ready(page);
    await settle(page);
    await startRun(page);
    await choiceBar(page);
    await context.setOffline(false);

    cpSync(raw, rawB, { recursive: true });
    appendFileSync(join(rawB, 'vorlune.js'), '\n// the next build\n');
    const b = pack(rawB, distB);
    const a = JSON.parse(readFileSync(join(dist, 'build.json'), 'utf8'));
    assert.notEqual(b.version, a.version);
    serving = distB;

    // The load after the new build is out still runs the old one (from the
    // cache, all of it) while the new one installs beside it and takes the
    // page over...
    const ofB = new Set(Object.values(b.files));
    const allA = new Set(Object.values(a.files));
    const gameFiles = () => page.evaluate(() => performance.getEntriesByType('resource')
      .map((e) => new URL(e.name).pathname.slice(1)).filter((n) => /^vorlune[.-]/.test(n)));
    await page.reload({ timeout: WAIT });
    await ready(page);
    assert.deepEqual((await gameFiles()).filter((n) => !allA.has(n)), [], 'the old build, all of it');
    await waitForAnswer(page, async (v) => {
      const c = navigator.serviceWorker.controller;
      if (!c) return false;
      // A worker that is being replaced may never answer: asked again.
      const answer = await Promise.race([
        new Promise((done) => {
          const ch = new MessageChannel();
          ch.port1.onmessage = (e) => done(e.data);
          c.postMessage('version', [ch.port2]);
        }),
        new Promise((done) => setTimeout(() => done(null), 1000)),
      ]);
      return answer === v;
    }, b.version, 'the new build\'s worker to take the page');
    // ...and the next load is wholly the new build.
    await page.reload({ timeout: WAIT });
    await ready(page);
    await settle(page);
    const game = await gameFiles();
    assert.ok(game.length >= 3, `the game's files were loaded: ${game.join(', ')}`);
    assert.deepEqual(game.filter((n) => !ofB.has(n)), [], 'the new build is running');
    assert.match(await textOf(page, START_BTN), /^继续游戏/, 'the run carried over to the new build');
    assert.deepEqual(problems, []);
  } finally {
    serving = dist;
    await context.close();
    rmSync(rawB, { recursive: true, force: true });
    rmSync(distB, { recursive: true, force: true });
    rmSync(profile, { recursive: true, force: true });
  }
});

test('sound starts with the first touch, a blow is heard, and the switches are kept across a reload', async () => {
  const { context, page, problems } = await phone();
  const audio = () => page.evaluate(() => Module.audioState());
  const SWITCHES = 'Canvas/UINormal/StartPanel/SoundSwitches/';
  try {
    await open(page);
    await settle(page);
    assert.equal((await audio()).context, 'none', 'no audio before the player touches the page');

    await tap(page, START_BTN);
    await waitFor(page, () => Module.audioState().context === 'running', null, 'the AudioContext to run');
    await waitFor(page, (p) => Module.nodeRect(p) !== null, DIFF_DLG, 'the difficulty dialog');
    await settle(page);
    await tap(page, FIRST_DIFF);
    // The fight's first blows, each way.
    await page.waitForFunction(() => {
      const s = Module.audioState().started;
      return (s.blow || 0) + (s.critical || 0) > 0 && (s.hero_hurt || 0) + (s.dodge || 0) > 0;
    }, null, { timeout: WAIT });
    assert.match((await audio()).music, /music_run\.ogg$/, 'the run has its music');

    await page.goto(url);
    await ready(page);
    await settle(page);
    await tap(page, SWITCHES + 'musicTog');
    await waitFor(page, (p) => Module.nodeRect(p) === null, SWITCHES + 'musicTog/Checkmark', 'music off');
    const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('vorlune/save/settings.json')));
    assert.equal(kept.music, false);
    assert.equal(kept.sound, true);

    await page.reload();
    await ready(page);
    await settle(page);
    assert.equal(await rectOf(page, SWITCHES + 'musicTog/Checkmark'), null, '音乐 is still off');
    assert.ok(await rectOf(page, SWITCHES + 'soundTog/Checkmark'), '音效 is still on');
    assert.deepEqual(problems.filter((p) => !/favicon/.test(p)), []);
  } finally {
    await context.close();
  }
});
