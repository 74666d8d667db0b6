// The browser tests' helper on a stand-in page of its own: the server sends the folder's files
// with their types and nothing outside it, nor a named pipe; the browser keeps the page's
// console messages and errors; the audio tap hears a tone the page plays, at its pitch; two
// screenshots 100 ms apart tell a moving picture from a still one; and closing ends the browser
// that was started and removes its profile.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { openBrowser, poll, serveFolder } from '../support/web-browser.mjs';
import { Checks, differingPixels } from './web-checks.mjs';

const checks = new Checks();
// The site's folder, with a file beside it that no request may reach.
const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'zen-stand-in-'));
const folder = path.join(outside, 'site');
fs.mkdirSync(folder);
fs.writeFileSync(path.join(outside, 'secret.txt'), 'not to be served\n');
fs.writeFileSync(path.join(folder, 'index.html'), `<!doctype html>
<meta charset="utf-8"><title>stand-in</title><link rel="icon" href="data:,">
<body style="margin:0;background:#000">
<canvas id="screen" width="320" height="240"></canvas>
<script>
  console.warn('stand-in: loaded');
  const screen = document.getElementById('screen').getContext('2d');
  let x = 0;
  const draw = () => {
    screen.fillStyle = '#000'; screen.fillRect(0, 0, 320, 240);
    screen.fillStyle = '#f00'; screen.fillRect(x, 100, 20, 20);
    if (!window.still) x = (x + 2) % 300;
    requestAnimationFrame(draw);
  };
  draw();
  document.addEventListener('click', () => {
    const context = new AudioContext();
    const tone = new OscillatorNode(context, { frequency: 441 });
    tone.connect(context.destination);
    tone.start();
    console.log('stand-in: tone');
  });
  if (location.search.includes('fail')) {
    console.error('stand-in: a fault');
    setTimeout(() => { throw new Error('stand-in thrown'); }, 0);
  }
</script>`);
fs.mkdirSync(path.join(folder, 'inner'));
fs.writeFileSync(path.join(folder, 'inner', 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
execFileSync('mkfifo', [path.join(folder, 'pipe.js')]);

const get = (port, target, method = 'GET') =>
  new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: target, method }, (response) => {
      let body = '';
      response.on('data', (piece) => { body += piece; });
      response.on('end', () => resolve({ status: response.statusCode, type: response.headers['content-type'], body }));
    });
    request.on('error', reject);
    request.end();
  });

const site = await serveFolder(folder);
let web = null;
try {
  // The server alone.
  const index = await get(site.port, '/');
  checks.expect('/ is the index page', index.status === 200 && index.type.startsWith('text/html') &&
    index.body.includes('stand-in'), `${index.status} ${index.type}`);
  const wasm = await get(site.port, '/inner/game.wasm');
  checks.expect('a .wasm is sent as application/wasm', wasm.status === 200 &&
    wasm.type === 'application/wasm', `${wasm.status} ${wasm.type}`);
  for (const [target, status] of [['/missing.js', 404], ['/inner', 404], ['/inner/', 404],
    ['/../secret.txt', 404], ['/%2e%2e/secret.txt', 404], ['/inner/..%2f..%2fsecret.txt', 404],
    ['/%E0%A4%A', 403], ['/pipe.js', 404]]) {
    const answer = await get(site.port, target);
    checks.expect(`${target} answers ${status}`, answer.status === status &&
      !answer.body.includes('not to be served'), String(answer.status));
  }
  const posted = await get(site.port, '/', 'POST');
  checks.expect('a POST is refused', posted.status === 405, String(posted.status));

  web = await openBrowser({ width: 320, height: 240 });
  const { page } = web;
  await page.goto(site.url, { waitUntil: 'load', timeout: 120000 });
  await poll(60, 'the stand-in page\'s warning', () =>
    web.console.some((m) => m.type === 'warn' && m.text === 'stand-in: loaded'));
  checks.expect('the page\'s warning is kept as a warning', true);

  // Moving, then still: the two screenshots differ only while the square moves.
  const moving = await differingPixels(page, 100);
  await page.evaluate(() => { window.still = true; });
  await new Promise((resolve) => setTimeout(resolve, 100));
  const still = await differingPixels(page, 100);
  checks.expect('a moving square shows between two screenshots 100 ms apart', moving > 0, `${moving}`);
  checks.expect('a still page shows none', still === 0, `${still}`);

  // The tone: heard by the tap after the click, at its pitch.
  await page.mouse.click(160, 120);
  const audio = await poll(60, 'a quarter second of the tone', () => page.evaluate(() =>
    window.__zenAudio.loud > window.__zenAudio.sampleRate / 4 && window.__zenAudio));
  const { start, samples } = await page.evaluate(() => window.__zenAudioSince(0));
  const loudFrom = samples.findIndex((s) => Math.abs(s) > 0.5);
  const piece = samples.slice(loudFrom, loudFrom + Math.floor(audio.sampleRate / 5));
  let crossings = 0;
  for (let i = 1; i < piece.length; ++i) if (piece[i - 1] < 0 && piece[i] >= 0) crossings++;
  const hertz = crossings / (piece.length / audio.sampleRate);
  checks.expect('the tap hears the tone at 441 Hz', loudFrom >= 0 && Math.abs(hertz - 441) < 10 &&
    audio.peak > 0.9 && audio.peak <= 1.01, `${hertz.toFixed(1)} Hz, peak ${audio.peak}, from frame ${start}`);
  const part = await page.evaluate(() => window.__zenAudioSince(1000, 300));
  const whole = await page.evaluate(() => window.__zenAudioSince(0, 1300));
  checks.expect('a stretch of the kept samples is read as asked', part.start === 1000 &&
    part.samples.length === 300 && whole.samples.length === 1300 &&
    part.samples.every((v, i) => v === whole.samples[1000 + i]), `${part.start} ${part.samples.length}`);
  checks.expect('one audio context tapped', audio.contexts === 1 && audio.error === '',
    `${audio.contexts} ${audio.error}`);
  checks.expect('the page\'s log is kept', web.console.some((m) => m.text === 'stand-in: tone'));
  checks.expect('no error on a page without faults', web.errors.length === 0 &&
    !web.console.some((m) => m.type === 'error'), JSON.stringify([web.errors, web.console]));

  // A page with faults: its console.error and its uncaught exception are both kept.
  await page.goto(`${site.url}?fail`, { waitUntil: 'load', timeout: 120000 });
  await poll(60, 'the thrown error', () => web.errors.some((e) => e.includes('stand-in thrown')));
  checks.expect('a console.error is kept as an error',
    web.console.some((m) => m.type === 'error' && m.text === 'stand-in: a fault'));

  const child = web.browser.process();
  const profile = child.spawnargs.find((a) => a.startsWith('--user-data-dir=')).split('=')[1];
  await web.close();
  checks.expect('the browser started has ended', child.exitCode !== null || child.signalCode !== null);
  checks.expect('its profile is removed', !fs.existsSync(profile), profile);
  checks.expect('the server saw the page fetched', site.requests.some((r) => r.path === '/' && r.status === 200));
} catch (error) {
  checks.expect('the stand-in page ran through', false, error.stack);
} finally {
  if (web) await web.close();
  await site.close();
  fs.rmSync(outside, { recursive: true, force: true });
}
process.exit(checks.finish());
