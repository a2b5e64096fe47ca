// Serves the built page (web/dist) over HTTP:
//   node serve.mjs [--port 8080] [--host 0.0.0.0] [--dir dist]
// On 0.0.0.0 a phone on the same network opens http://<this computer>:8080/.
// Exported for the tests, which start it on a free loopback port; `dir` may
// be a function, so a test can switch the build being served.
//
// The files made at build time beside each file, NAME.br and NAME.gz, are
// sent instead when the browser takes them, with their Content-Encoding.
// Content-hashed names are cached for a year; the entry points (the page,
// the service worker, the manifest) are checked again on every load.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { networkInterfaces } from 'node:os';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css',
};

const HASHED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// The encodings the request takes, brotli before gzip.
function encodings(req) {
  const accept = String(req.headers['accept-encoding'] || '').toLowerCase();
  const takes = (name) => accept.split(',').some((part) => {
    const [token, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return token === name && !(q && Number(q.slice(2)) === 0);
  });
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => takes(name));
}

export function startServer({ dir, port = 8080, host = '0.0.0.0' }) {
  const rootOf = typeof dir === 'function' ? () => resolve(dir()) : () => resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const root = rootOf();
      let path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if (!(await isFile(file))) throw new Error('not a file');
      let send = file;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        Vary: 'Accept-Encoding',
      };
      for (const [name, suffix] of encodings(req)) {
        if (await isFile(file + suffix)) {
          send = file + suffix;
          headers['Content-Encoding'] = name;
          break;
        }
      }
      const body = await readFile(send);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

function flag(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = fileURLToPath(new URL('.', import.meta.url));
  const dir = resolve(here, flag('--dir', 'dist'));
  const port = Number(flag('--port', process.env.PORT || '8080'));
  const host = flag('--host', '0.0.0.0');
  const server = await startServer({ dir, port, host });
  const { port: bound } = server.address();
  console.log(`serving ${dir}`);
  console.log(`  on this computer:   http://localhost:${bound}/`);
  if (host === '0.0.0.0') {
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || [])
        if (a.family === 'IPv4' && !a.internal) console.log(`  on the same network: http://${a.address}:${bound}/`);
  }
}
