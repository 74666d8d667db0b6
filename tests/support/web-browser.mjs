// Shared by the tests that open the browser build's site in headless Chromium: a folder served
// on 127.0.0.1 on a port the system picks, Debian's Chromium (on PATH, or ZEN_CHROMIUM) driven
// through puppeteer-core as packaging/web pins it (installed by node-modules.sh into the folder
// ZEN_WEB_NODE names; it downloads no browser),
// every console message and page error of the page kept, an audio tap on the page's
// AudioContexts, and polling with a deadline for the states a test waits for. A test ends only
// what it started: its own server and its own browser process, once, in close().
//
//   const site = await serveFolder(dir, {headers, answer})
//                                                site.url, site.close(); headers are sent with
//                                                every file; answer(path) may give a status to
//                                                send instead of the file, {body} to send, or
//                                                a promise to wait for before sending the file
//   const web = await openBrowser({width, height, tap})
//                                                web.page, web.console, web.close(); tap: false
//                                                leaves the audio tap out
//   await poll(seconds, what, () => value)       the first truthy value, or throws after seconds

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

// The types a browser needs to be told: a .wasm served otherwise cannot be compiled while it
// streams in, and a module script must come as JavaScript.
const kTypes = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.wasm', 'application/wasm'],
  ['.json', 'application/json'],
  ['.css', 'text/css; charset=utf-8'],
  ['.png', 'image/png'],
  ['.webmanifest', 'application/manifest+json'],
  ['.txt', 'text/plain; charset=utf-8'],
]);

// The file under root that a request's path names, or null for a path that leaves root.
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return decoded.endsWith('/') ? path.join(file, 'index.html') : file;
}

// Serves root read-only on 127.0.0.1. Only a regular file is sent, as judged from the
// descriptor that was opened, so that nothing can swap what is looked at for what is sent.
export async function serveFolder(root, { headers = {}, answer = () => null } = {}) {
  const base = fs.realpathSync(root);
  const requests = [];
  const server = http.createServer((request, response) => {
    const fail = (status) => {
      requests.push({ path: request.url, status });
      response.writeHead(status, { 'content-type': 'text/plain' });
      response.end(`${status}\n`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405);
    const file = fileFor(base, request.url);
    if (file === null) return fail(403);
    const send = () => {
      // Without blocking: a named pipe put in the folder must not hold the server up.
      fs.open(file, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK, (openError, fd) => {
        if (openError) return fail(404);
        fs.fstat(fd, (statError, stat) => {
          if (statError || !stat.isFile()) {
            fs.close(fd, () => {});
            return fail(statError ? 500 : 404);
          }
          requests.push({ path: request.url, status: 200 });
          response.writeHead(200, {
            ...headers,
            'content-type': kTypes.get(path.extname(file)) ?? 'application/octet-stream',
            'content-length': stat.size,
            'cache-control': 'no-store',
          });
          if (request.method === 'HEAD') {
            fs.close(fd, () => {});
            return response.end();
          }
          fs.createReadStream(null, { fd }).pipe(response);
        });
      });
    };
    const instead = answer(request.url.split('?')[0]);
    if (typeof instead === 'number') return fail(instead);
    if (instead && instead.body !== undefined) {
      requests.push({ path: request.url, status: 200 });
      response.writeHead(200, { ...headers, 'content-type': kTypes.get(path.extname(file)) ??
        'application/octet-stream', 'content-length': instead.body.length, 'cache-control': 'no-store' });
      return response.end(instead.body);
    }
    if (instead && typeof instead.then === 'function') return instead.then(send);
    return send();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

// Chromium: ZEN_CHROMIUM, else Debian's chromium on PATH.
export function chromiumPath() {
  if (process.env.ZEN_CHROMIUM) return process.env.ZEN_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

// puppeteer-core from the folder node-modules.sh installed the pinned parts into.
export function loadPuppeteer() {
  const folder = process.env.ZEN_WEB_NODE;
  if (!folder) throw new Error('ZEN_WEB_NODE names no folder (packaging/web/node-modules.sh)');
  return createRequire(path.join(folder, 'package.json'))('puppeteer-core');
}

// Runs in the page before any of its own scripts. Every AudioContext that the page makes gets a
// tap: whatever is connected to its destination is connected to an AudioWorklet too, which
// counts the frames it is given, how many of them are not silent and their peak, and keeps the
// last 30 s of the first channel, so that a test reads what the page really played.
function installAudioTap() {
  const processor = `
    class ZenTap extends AudioWorkletProcessor {
      constructor() {
        super();
        this.frames = 0; this.loud = 0; this.peak = 0; this.chunk = []; this.chunkFrames = 0;
      }
      process(inputs) {
        const input = inputs[0];
        const length = input.length > 0 ? input[0].length : 128;
        const copy = new Float32Array(length);
        for (let i = 0; i < length; ++i) {
          let sample = 0;
          for (const channel of input) sample += channel[i] / input.length;
          copy[i] = sample;
          const level = Math.abs(sample);
          if (level > 1 / 4096) this.loud++;
          if (level > this.peak) this.peak = level;
        }
        this.frames += length;
        this.chunk.push(copy);
        this.chunkFrames += length;
        if (this.chunkFrames >= sampleRate / 20) {
          this.port.postMessage({ frames: this.frames, loud: this.loud, peak: this.peak,
                                  chunk: this.chunk, at: currentTime });
          this.chunk = [];
          this.chunkFrames = 0;
        }
        return true;
      }
    }
    registerProcessor('zen-tap', ZenTap);`;
  const moduleUrl = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
  const connect = AudioNode.prototype.connect;
  const taps = new Map();
  const state = { contexts: 0, sampleRate: 0, frames: 0, loud: 0, peak: 0, kept: [], keptFrames: 0,
                  error: '' };
  window.__zenAudio = state;
  const tapOf = (context) => {
    if (!taps.has(context)) {
      state.contexts++;
      state.sampleRate = context.sampleRate;
      taps.set(context, context.audioWorklet.addModule(moduleUrl).then(() => {
        const node = new AudioWorkletNode(context, 'zen-tap', { numberOfOutputs: 1 });
        node.port.onmessage = ({ data }) => {
          state.frames = data.frames;
          state.loud = data.loud;
          state.peak = data.peak;
          state.at = data.at;
          for (const piece of data.chunk) {
            state.kept.push(piece);
            state.keptFrames += piece.length;
          }
          while (state.keptFrames - state.kept[0].length > 30 * context.sampleRate) {
            state.keptFrames -= state.kept.shift().length;
          }
        };
        // Silent, but pulled by the destination, so that it runs like the game's own nodes.
        const mute = new GainNode(context, { gain: 0 });
        connect.call(node, mute);
        connect.call(mute, context.destination);
        return node;
      }).catch((error) => { state.error = String(error); }));
    }
    return taps.get(context);
  };
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      tapOf(target.context).then((node) => { if (node) connect.call(this, node); });
    }
    return result;
  };
  // The kept samples from frame `from` on (counted from the tap's start), `count` of them at
  // most, for a test to read.
  window.__zenAudioSince = (from, count = Infinity) => {
    const first = state.frames - state.keptFrames;
    const start = Math.max(from, first);
    const out = new Float32Array(Math.max(0, Math.min(count, state.frames - start)));
    let at = first;
    let offset = 0;
    for (const piece of state.kept) {
      const skip = Math.max(0, start - at);
      if (skip < piece.length && offset < out.length) {
        const part = piece.subarray(skip, skip + out.length - offset);
        out.set(part, offset);
        offset += part.length;
      }
      at += piece.length;
    }
    return { start, samples: Array.from(out) };
  };
}

// Headless Chromium on a fresh profile, with a page whose console and errors are kept in
// console (each {type, text}) and errors. Throws when puppeteer-core or Chromium is missing.
export async function openBrowser({ width = 1024, height = 768, tap = true } = {}) {
  const executablePath = chromiumPath();
  if (executablePath === null) throw new Error('no chromium on PATH (deps/packages-web.txt)');
  const puppeteer = loadPuppeteer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zen-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath, headless: true, pipe: true, args, ignoreDefaultArgs: ['--headless'],
      defaultViewport: { width, height }, protocolTimeout: 300000, timeout: 120000,
      handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false,
    });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const child = browser.process();
  const console = [];
  const errors = [];
  const page = await browser.newPage();
  page.on('console', (message) => console.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => errors.push(`page error: ${error.message ?? error}`));
  page.on('error', (error) => errors.push(`page crashed: ${error.message ?? error}`));
  page.on('requestfailed', (request) =>
    errors.push(`request failed: ${request.url()} ${request.failure()?.errorText ?? ''}`));
  if (tap) await page.evaluateOnNewDocument(installAudioTap);
  let closed = false;
  return {
    browser,
    page,
    console,
    errors,
    // Ends the browser that this call started: politely first, then its own process by its
    // handle if it is still running; then removes its profile.
    async close() {
      if (closed) return;
      closed = true;
      const polite = browser.close().catch(() => {});
      const timer = new Promise((resolve) => setTimeout(resolve, 30000));
      await Promise.race([polite, timer]);
      if (child && child.exitCode === null && child.signalCode === null) {
        child.kill('SIGKILL');
        await new Promise((resolve) => child.once('exit', resolve));
      }
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Polls probe until it gives a truthy value, which it returns; throws "what" after seconds.
export async function poll(seconds, what, probe, interval_ms = 50) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${seconds} s`);
    await new Promise((resolve) => setTimeout(resolve, interval_ms));
  }
}

// The Chromium version, for a test's log.
export function chromiumVersion(executable = chromiumPath()) {
  try {
    return execFileSync(executable, ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch {
    return 'unknown';
  }
}
