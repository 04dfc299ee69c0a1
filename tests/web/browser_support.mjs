// What the browser test and the browser benchmark share: the site served on 127.0.0.1, Debian's
// chromium driven by playwright-core (from web/node_modules; it never downloads a browser), the
// game's report lines read from the console, design points turned into page points.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../web/package.json'));
const { chromium } = require('playwright-core');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const DESIGN = { width: 720, height: 1200 };

// Serves the folder as a static web server would, gzip included, at `url`; `bytesSent` counts
// what went over the wire. The files named in `missing` are answered with 404.
export function serveSite(folder, missing = []) {
  const siteDir = path.resolve(folder);
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    throw new Error(`${siteDir}/index.html is missing; build the page with \`make web\``);
  }
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(siteDir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(siteDir) || missing.includes(path.basename(file)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-store' };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 6 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    server.bytesSent += body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  server.bytesSent = 0;
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}

// Headless, with the software GL that needs no GPU; as root only without the sandbox.
export function launchChromium(extraArgs = []) {
  const candidates = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'];
  const executablePath = candidates.find((file) => fs.existsSync(file));
  if (!executablePath) {
    throw new Error('no chromium found at ' + candidates.join(' or ') +
                    '; install Debian\'s chromium (scripts/install-deps.sh does)');
  }
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--disable-background-networking', '--disable-component-update', '--no-first-run',
                '--disable-default-apps', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  return chromium.launch({ executablePath, headless: true, args });
}

// The page point of a design point (origin at the design's bottom-left).
export async function designToPage(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + (x / DESIGN.width) * box.width, box.y + (1 - y / DESIGN.height) * box.height];
}

// The game's console lines as they come; page errors and console errors go to `problems`.
export class GameLog {
  constructor(page, problems) {
    this.lines = [];
    this.seen = 0;
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') problems.push(`console error: ${text}`);
      for (const line of text.split('\n')) this.add(line);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    // Chromium calls a download the page reads as a stream (for its progress bar) aborted once
    // read; a download that truly fails shows as an HTTP status or in the page's own message.
    page.on('requestfailed', (request) => {
      const reason = request.failure().errorText;
      if (reason !== 'net::ERR_ABORTED') problems.push(`request failed: ${request.url()} (${reason})`);
    });
    page.on('response', (response) => {
      if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
  }

  add(line) {
    if (process.env.QZ_BROWSER_VERBOSE === '1') console.log(`  | ${line}`);
    this.lines.push(line);
    for (const waiter of this.waiters.slice()) waiter();
  }

  clear() {
    this.seen = this.lines.length;
  }

  // The first line from the last one waited for on that matches; fails after timeoutMs saying
  // what was awaited and the last lines seen.
  waitFor(matches, timeoutMs, what) {
    return new Promise((resolve, reject) => {
      const look = () => {
        while (this.seen < this.lines.length) {
          const line = this.lines[this.seen++];
          if (matches(line)) {
            finish();
            resolve(line);
            return true;
          }
        }
        return false;
      };
      const timer = setTimeout(() => {
        finish();
        reject(new Error(`waited ${timeoutMs / 1000} s for ${what}; the last lines were:\n  ` +
                         this.lines.slice(-8).join('\n  ')));
      }, timeoutMs);
      const finish = () => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== look);
      };
      if (!look()) this.waiters.push(look);
    });
  }
}
