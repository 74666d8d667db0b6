// How the page loads as a player meets it, for one or more builds of the site side by side: each
// run opens every site at once, each in a headless Chromium of its own under DevTools' network
// emulation, and prints one line per site and case. The first frame is the game's own report
// (ZEN_REPORT_FIRST_FRAME=1: the wall clock of its first presented frame on the console), so
// that any page that starts the game is measured the same way.
//
//   node web-load.mjs NAME=SITE_DIR [NAME=SITE_DIR...]
//
// Cases (ZEN_CASES, all unless told; ZEN_RUNS runs of each, 3 unless told):
//   bytes   no throttling: the bytes the site served (the files' bodies) for the requests it
//           had by the first frame, the service worker's included, and how many
//   fast    10 Mbit/s, 40 ms: a click after 10 s on the start screen; click to first frame
//   slow    1.6 Mbit/s down, 750 kbit/s up, 150 ms: from opening the page, the progress shown
//           and the first frame
// The player clicks once the start screen is drawn and the page has loaded (with fast, 10 s
// later), and again every second while the start screen shows. Each line says whether music
// was heard in the 2 s after the first frame (the intro plays nothing else): a game started
// without its soundfont or synthesizer plays without.
//
// "Progress shown" is the first animation frame in which the page's #progress element is laid
// out on the screen with something loaded in it (a value above 0, or text in #loading). A page
// without such an element reports "none", and its start screen's first contentful paint
// beside it. Prints "case site run name value" lines; never fails on a figure.
import fs from 'node:fs';
import path from 'node:path';

import { openBrowser, poll, serveFolder } from '../tests/support/web-browser.mjs';

const kCases = {
  bytes: { network: null, clickAfterMs: 0 },
  fast: { network: { download: 10e6 / 8, upload: 10e6 / 8, latency: 40 }, clickAfterMs: 10000 },
  slow: { network: { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 }, clickAfterMs: 0 },
};
const runs = Number(process.env.ZEN_RUNS ?? 3);
const cases = (process.env.ZEN_CASES ?? 'bytes fast slow').split(/\s+/).filter(Boolean);
const sites = process.argv.slice(2).map((arg) => {
  const at = arg.indexOf('=');
  if (at <= 0) throw new Error(`usage: web-load.mjs NAME=SITE_DIR... (not ${arg})`);
  return { name: arg.slice(0, at), dir: path.resolve(arg.slice(at + 1)) };
});
if (sites.length === 0) {
  console.error('usage: node web-load.mjs NAME=SITE_DIR [NAME=SITE_DIR...]');
  process.exit(2);
}

// In the page before its scripts: the moment (ms since the page's time origin) of the first
// animation frame with the progress shown, and of the first contentful paint.
function watchThePage() {
  window.__zenLoad = { progressMs: null, paintMs: null };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'first-contentful-paint') window.__zenLoad.paintMs = entry.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
  const look = (now) => {
    const bar = document.getElementById('progress');
    const text = document.getElementById('loading');
    if (bar && bar.getClientRects().length > 0 && getComputedStyle(bar).visibility !== 'hidden' &&
        (Number(bar.value) > 0 || (text && text.textContent.trim() !== ''))) {
      window.__zenLoad.progressMs = now;
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const firstFrameLine = /first frame presented at (\d+) us since the epoch/;

async function measure(site, caseName) {
  const { network, clickAfterMs } = kCases[caseName];
  const server = await serveFolder(site.dir);
  const web = await openBrowser({ width: 1024, height: 768 });
  try {
    const { page } = web;
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: network.latency, downloadThroughput: network.download,
        uploadThroughput: network.upload,
      });
    }
    const trace = [];
    cdp.on('Network.requestWillBeSent', (event) =>
      trace.push({ id: event.requestId, url: event.request.url, sent: event.timestamp }));
    cdp.on('Network.loadingFinished', (event) => {
      const entry = trace.find((t) => t.id === event.requestId);
      if (entry) Object.assign(entry, { done: event.timestamp, bytes: event.encodedDataLength });
    });
    let firstFrame = null;
    page.on('console', (message) => {
      const found = firstFrameLine.exec(message.text());
      if (found && firstFrame === null) {
        firstFrame = { epochMs: Number(found[1]) / 1000, served: server.requests.slice() };
      }
    });
    await page.evaluateOnNewDocument(watchThePage);
    page.goto(`${server.url}?ZEN_REPORT_FIRST_FRAME=1`, { waitUntil: 'load', timeout: 300000 })
      .catch(() => undefined);
    const origin = await poll(300, 'the page opened', () => page.evaluate(() =>
      location.protocol === 'http:' ? performance.timeOrigin : null).catch(() => null));
    // The player clicks once the start screen is whole: drawn, and the page loaded (its
    // scripts, the synthesizer's modules among them, which an older page needed for its music).
    await poll(300, 'the start screen drawn and the page loaded', () => page.evaluate(() =>
      window.__zenLoad && window.__zenLoad.paintMs !== null && document.readyState === 'complete')
      .catch(() => false));
    if (clickAfterMs > 0) await new Promise((resolve) => setTimeout(resolve, clickAfterMs));
    let clickEpochMs = null;
    let firstClickEpochMs = null;
    // Clicked again every second while the start screen shows, until the first frame: a page
    // that has not taken a click yet takes a later one.
    await poll(600, 'the first frame', async () => {
      if (firstFrame !== null) return true;
      const showing = await page.evaluate(() => {
        const screen = document.getElementById('screen');
        return screen !== null && !screen.hidden && screen.getClientRects().length > 0;
      }).catch(() => false);
      if (showing || clickEpochMs === null) {
        const now = Date.now();
        if (clickEpochMs === null || now - clickEpochMs >= 1000) {
          clickEpochMs = now;
          firstClickEpochMs ??= now;
          await page.mouse.click(512, 384).catch(() => undefined);
        }
      }
      return false;
    });
    // Music: the intro plays nothing else, so sound in the 2 s after the first frame is it.
    const heardBefore = await page.evaluate(() => window.__zenAudio.loud);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const audio = await page.evaluate(() => window.__zenAudio);
    const load = await page.evaluate(() => window.__zenLoad);
    // The bytes as the server sent them (the files' bodies) for the requests it had by the
    // first frame, the service worker's too: with no throttling, all of them had arrived.
    let bytes = 0;
    for (const request of firstFrame.served) {
      if (request.status !== 200) continue;
      const file = path.join(site.dir, decodeURIComponent(request.path.split('?')[0]));
      bytes += fs.statSync(file.endsWith(path.sep) ? path.join(file, 'index.html') : file).size;
    }
    const result = {
      first_frame_from_open_ms: firstFrame.epochMs - origin,
      start_screen_paint_ms: load.paintMs,
      progress_shown_ms: load.progressMs,
      bytes_by_first_frame: bytes,
      requests_by_first_frame: firstFrame.served.length,
      music_after_first_frame: audio.loud - heardBefore > audio.sampleRate / 10,
    };
    // ZEN_TRACE=1: each request, when it was sent and done (s from the first), its bytes.
    if (process.env.ZEN_TRACE === '1') {
      const start = trace[0]?.sent ?? 0;
      for (const t of trace) {
        console.log(`  ${site.name} ${caseName}: ${(t.sent - start).toFixed(2)} s to ` +
          `${t.done === undefined ? '-' : (t.done - start).toFixed(2)} s ${t.bytes ?? '?'} ` +
          `bytes ${t.url.replace(server.url, '/')}`);
      }
    }
    if (caseName === 'fast') result.click_to_first_frame_ms = firstFrame.epochMs - firstClickEpochMs;
    return result;
  } finally {
    await web.close();
    await server.close();
  }
}

const formats = {
  first_frame_from_open_ms: (v) => `${(v / 1000).toFixed(2)} s`,
  click_to_first_frame_ms: (v) => `${(v / 1000).toFixed(2)} s`,
  start_screen_paint_ms: (v) => `${(v / 1000).toFixed(2)} s`,
  progress_shown_ms: (v) => (v === null ? 'none' : `${(v / 1000).toFixed(2)} s`),
  bytes_by_first_frame: (v) => `${(v / 1e6).toFixed(2)} MB`,
  requests_by_first_frame: (v) => `${v}`,
  music_after_first_frame: (v) => (v ? 'yes' : 'no'),
};
const shown = {
  bytes: ['bytes_by_first_frame', 'requests_by_first_frame', 'first_frame_from_open_ms',
    'music_after_first_frame'],
  fast: ['click_to_first_frame_ms', 'first_frame_from_open_ms', 'music_after_first_frame'],
  slow: ['progress_shown_ms', 'start_screen_paint_ms', 'first_frame_from_open_ms',
    'music_after_first_frame'],
};
for (const caseName of cases) {
  if (!kCases[caseName]) throw new Error(`no case ${caseName} (bytes, fast, slow)`);
  for (let run = 1; run <= runs; ++run) {
    const results = await Promise.all(sites.map((site) => measure(site, caseName).catch(
      (error) => ({ error: String(error.message ?? error).split('\n')[0] }))));
    sites.forEach((site, i) => {
      const result = results[i];
      if (result.error) {
        console.log(`${caseName} ${site.name} ${run} error ${result.error}`);
        return;
      }
      console.log(`${caseName} ${site.name} ${run} ` +
        shown[caseName].map((key) => `${key} ${formats[key](result[key])}`).join(' '));
    });
  }
}
process.exit(0);
