// The browser build end to end: the page from web/dist served on loopback,
// Debian's Chromium driven by playwright-core as a phone (touch, 3x pixels),
// taps at the places the game itself reports for its nodes.
//
//   node --test tests/            (after tools/build.sh web)
// CHROMIUM=/path/to/chromium picks the browser; otherwise the chromium on PATH.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { accessSync, constants, mkdirSync, writeFileSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const dist = join(here, '..', 'dist');
const results = join(here, '..', 'test-results');

const START_BTN = 'Canvas/UINormal/StartPanel/startGameBtn';
const DIFF_DLG = 'Canvas/DialogUI/DifficultyDlg';
const FIRST_DIFF = 'Canvas/DialogUI/DifficultyDlg/list/DiffCell/chooseBtn';
const RUN_PANEL = 'Canvas/UINormal/MapPanel';
const NEXT_BTN = 'Canvas/UINormal/MapPanel/BattleEndUI/NextBtn';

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

let server, browser, url;

before(async () => {
  server = await startServer({ dir: dist, port: 0, host: '127.0.0.1' });
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A phone held upright: 390 x 844 CSS pixels at 3 device pixels each.
async function phone() {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'zh-CN',
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  return { context, page, problems };
}

async function open(page) {
  await page.goto(url);
  await ready(page);
}

async function ready(page) {
  await page.waitForFunction(() => window.Module && (Module.vorluneReady || Module.vorluneError), null,
                             { timeout: 30000 });
  const error = await page.evaluate(() => Module.vorluneError || '');
  assert.equal(error, '', 'the game started');
}

// Until nothing moves: no tween, no timed call, nothing queued. The loop
// has then paused itself. A busy machine draws slowly, and the game's clock
// takes at most a tenth of a second a frame, so its animations then last
// longer than their wall time: the wait allows for many times that.
const SETTLE_MS = 90000;
async function settle(page) {
  await page.waitForFunction(() => Module.sleeping(), null, { timeout: SETTLE_MS });
}

async function rectOf(page, path) {
  return page.evaluate((p) => Module.nodeRect(p), path);
}

async function tap(page, path) {
  const r = await rectOf(page, path);
  assert.ok(r, `${path} is on screen`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

async function textOf(page, path) {
  return page.evaluate((p) => Module.nodeText(p), path);
}

async function waitFor(page, fn, arg, what) {
  try {
    await page.waitForFunction(fn, arg, { timeout: SETTLE_MS });
  } catch (e) {
    throw new Error(`waiting for ${what}: ${e.message}`);
  }
}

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

test('a first visit plays into a fight and its choice bar, and the run is there after a reload', async () => {
  const { context, page, problems } = await phone();
  try {
    await open(page);
    await settle(page);
    assert.equal(await textOf(page, START_BTN), '开始游戏');

    await tap(page, START_BTN);
    await waitFor(page, (p) => Module.nodeRect(p) !== null, DIFF_DLG, 'the difficulty dialog');
    await settle(page);
    assert.match(await textOf(page, FIRST_DIFF), /普通/);

    await tap(page, FIRST_DIFF);
    await waitFor(page, (p) => Module.nodeRect(p) === null, DIFF_DLG, 'the dialog to close');
    await waitFor(page, (p) => Module.nodeRect(p) !== null, RUN_PANEL, 'the run screen');

    // The first fight plays out on its own; a win slides the choice bar in
    // from the right edge of the page.
    await page.waitForFunction((p) => {
      const r = Module.nodeRect(p);
      return r !== null && r.x + r.width <= window.innerWidth;
    }, NEXT_BTN, { timeout: 90000 });
    await settle(page);
    await tap(page, NEXT_BTN);
    await page.waitForFunction((p) => {
      const r = Module.nodeRect(p);
      return r === null || r.x >= window.innerWidth;
    }, NEXT_BTN, { timeout: SETTLE_MS });

    // Leaving the page pauses the game, which saves; the record is in
    // localStorage before the page is gone.
    await page.reload();
    await ready(page);
    await settle(page);
    assert.match(await textOf(page, START_BTN), /^继续游戏/, 'the run survived the reload');
    assert.deepEqual(problems.filter((p) => !/favicon/.test(p)), []);
  } finally {
    await context.close();
  }
});

test('the start screen on a phone shows drawn Chinese text, letterboxed 9:16', async () => {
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

    // The bars above and below the 720 x 1280 canvas stay black.
    const btn = await rectOf(page, START_BTN);
    const barInk = await inkIn(page, png, { x: 0, y: 0, width: 390, height: 10 });
    assert.equal(barInk.total, 0, 'nothing drawn in the top bar');
    assert.ok(btn.x > 0 && btn.x + btn.width < 390, 'the button lies inside the page');
  } finally {
    await context.close();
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
    await waitFor(page, (p) => Module.nodeRect(p) !== null, DIFF_DLG, 'the difficulty dialog');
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
    await waitFor(page, (p) => Module.nodeRect(p) !== null, DIFF_DLG, 'the difficulty dialog after a tap');
  } finally {
    await context.close();
  }
});

test('hiding the page pauses the game and saves; showing it again resumes', async () => {
  const { context, page } = await phone();
  try {
    await open(page);
    await settle(page);
    const setVisibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    const savesBefore = await page.evaluate(() => Module.savesWritten());
    await setVisibility('hidden');
    assert.ok(await page.evaluate(() => Module.savesWritten()) > savesBefore, 'the game saved on pause');
    const stored = await page.evaluate(() => localStorage.getItem('vorlune/save/save.json'));
    assert.ok(stored && JSON.parse(stored), 'the record is in localStorage');

    // While hidden a touch is queued but nothing is drawn.
    const frames = await page.evaluate(() => Module.framesDrawn());
    await tap(page, START_BTN);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await page.evaluate(() => Module.framesDrawn()), frames);

    await setVisibility('visible');
    await waitFor(page, (p) => Module.nodeRect(p) !== null, DIFF_DLG, 'the queued tap to open the dialog');
  } finally {
    await context.close();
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
    }, null, { timeout: 90000 });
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
