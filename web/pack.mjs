// Makes the page that is served from what emscripten linked:
//   node pack.mjs RAW_DIR OUT_DIR
// RAW_DIR holds vorlune.js, vorlune.wasm and vorlune.data (and whatever else
// the page needs beside them); OUT_DIR is emptied and gets:
//   - the game's files under content-hashed names (vorlune.<hash>.wasm ...),
//     so a browser or a cache may keep them for ever;
//   - index.html from web/index.html with those names, the preloads and the
//     download sizes for the progress bar filled in;
//   - manifest.webmanifest with the icons of web/icons (drawn by
//     tools/figures);
//   - sw.js from web/sw.js: the service worker with this build's version and
//     the list of every file it caches for offline play (all but the 2x
//     sprites of Sprites@2x/, which only a dense screen fetches, one by one
//     after its first frame: the worker keeps those as they come);
//   - NAME.br and NAME.gz beside every text and binary file worth it, made
//     here once so the server only picks one (serve.mjs; the README says how
//     other static hosts do it).
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, extname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));

// Files kept under their own names: the entry points a browser asks for by
// a fixed address.
const FIXED = new Set(['index.html', 'sw.js', 'manifest.webmanifest']);
// Worth compressing: everything but what is compressed already.
const PACKED = new Set(['.webp', '.png', '.jpg', '.jpeg', '.gif', '.avif', '.br', '.gz', '.ogg', '.mp3', '.m4a', '.opus', '.woff2']);

export const THEME = '#12141C';

function listFiles(dir) {
  const out = [];
  const walk = (d) => {
    for (const name of readdirSync(d).sort()) {
      const p = join(d, name);
      if (statSync(p).isDirectory()) walk(p);
      else out.push(relative(dir, p).split(sep).join('/'));
    }
  };
  if (existsSync(dir)) walk(dir);
  return out;
}

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

function hashedName(name, bytes) {
  const ext = extname(name);
  return `${name.slice(0, name.length - ext.length)}.${digest(bytes).slice(0, 12)}${ext}`;
}

function write(out, name, bytes) {
  const p = join(out, name);
  mkdirSync(dirname(p), { recursive: true });
  writeFileSync(p, bytes);
}

function compressCopies(out, name, bytes) {
  if (PACKED.has(extname(name)) || bytes.length < 512) return;
  const br = brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  const gz = gzipSync(bytes, { level: 9 });
  // A copy that does not save anything is left out; the server then sends
  // the file as it is.
  if (br.length < bytes.length) write(out, name + '.br', br);
  if (gz.length < bytes.length) write(out, name + '.gz', gz);
}

export function pack(rawDir, outDir, { pageDir = here } = {}) {
  const raw = resolve(rawDir);
  const out = resolve(outDir);
  for (const need of ['vorlune.js', 'vorlune.wasm', 'vorlune.data', 'vorlune-more.js', 'vorlune-more.data'])
    if (!existsSync(join(raw, need))) throw new Error(`pack: ${join(raw, need)} is missing (build the page first)`);
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });

  const files = {};  // name the code asks for -> name served
  const sizes = {};  // the downloads the progress bar counts, unpacked
  const served = []; // every file the service worker caches
  const later = [];  // served, but only fetched when asked for
  const put = (name, bytes) => {
    const target = FIXED.has(name) ? name : hashedName(name, bytes);
    files[name] = target;
    write(out, target, bytes);
    compressCopies(out, target, bytes);
    (name.startsWith('Sprites@2x/') ? later : served).push(target);
    return target;
  };

  // The game and anything else linked beside it.
  for (const name of listFiles(raw)) {
    if (FIXED.has(name) || name.endsWith('.br') || name.endsWith('.gz')) continue;
    const bytes = readFileSync(join(raw, name));
    put(name, bytes);
  }
  for (const name of ['vorlune.wasm', 'vorlune.data']) sizes[name] = statSync(join(raw, name)).size;

  // Icons, and the manifest that names them.
  const icons = [];
  for (const name of listFiles(join(pageDir, 'icons'))) {
    if (extname(name) !== '.png') continue;
    const size = /-(\d+)(-maskable)?\.png$/.exec(name);
    if (!size) continue;
    const target = put(`icon-${size[1]}${size[2] || ''}.png`, readFileSync(join(pageDir, 'icons', name)));
    icons.push({ src: target, sizes: `${size[1]}x${size[1]}`, type: 'image/png', purpose: size[2] ? 'maskable' : 'any' });
  }
  if (!icons.some((i) => i.sizes === '192x192') || !icons.some((i) => i.sizes === '512x512'))
    throw new Error('pack: web/icons needs icon-192.png and icon-512.png (tools/figures/make.sh draws them)');
  const manifest = {
    name: 'Vorlune',
    short_name: '吞噬地牢',
    description: '深入二十层地牢，吞噬强敌，夺其力量',
    lang: 'zh-CN',
    start_url: './',
    scope: './',
    id: './',
    display: 'fullscreen',
    orientation: 'portrait',
    theme_color: THEME,
    background_color: THEME,
    icons,
  };
  const manifestBytes = Buffer.from(JSON.stringify(manifest, null, 2) + '\n');
  put('manifest.webmanifest', manifestBytes);

  // The page, with every name it refers to filled in.
  let html = readFileSync(join(pageDir, 'index.html'), 'utf8');
  html = html.replace('/*@files@*/{}', () => JSON.stringify(files)).replace('/*@sizes@*/{}', () => JSON.stringify(sizes));
  html = html.replace(/@([A-Za-z0-9_.-]+)@/g, (whole, name) => {
    if (!files[name]) throw new Error(`pack: index.html refers to ${name}, which the build did not make`);
    return files[name];
  });
  put('index.html', Buffer.from(html));

  // The service worker last: its version is the digest of everything it
  // caches, so any change to any file makes a new version.
  const all = [...served, ...later].sort();
  const version = digest(Buffer.from(all.map((n) => n + ':' + digest(readFileSync(join(out, n)))).join('\n'))).slice(0, 16);
  const sw = readFileSync(join(pageDir, 'sw.js'), 'utf8')
    .replace("'@version@'", JSON.stringify(version))
    .replace("['@precache@']", JSON.stringify(['./', ...served.filter((n) => n !== 'index.html')]));
  put('sw.js', Buffer.from(sw));
  writeFileSync(join(out, 'build.json'), JSON.stringify({ version, files }, null, 2) + '\n');
  return { version, files, served, later };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [rawDir, outDir] = process.argv.slice(2);
  if (!rawDir || !outDir) {
    console.error('usage: node pack.mjs RAW_DIR OUT_DIR');
    process.exit(2);
  }
  const { version, served, later } = pack(rawDir, outDir);
  const size = (list) => list.reduce((n, f) => n + statSync(join(resolve(outDir), f)).size, 0);
  console.log(`page ${version}: ${served.length} files, ${size(served)} bytes before compression, ` +
              `and ${later.length} 2x sprites of ${size(later)} bytes, in ${basename(resolve(outDir))}/`);
}
