// The browser build's site as players meet it away from a fast local network, each case in a
// browser of its own (a fresh profile: no service worker, no cache) on the one built site:
//
//   throttled   the network slowed so that the loading takes seconds: the start screen counts
//               the bytes; a click early on starts the game once all is there, with its music
//   early       a click on the start screen before page.js and the game's scripts have come:
//               the game starts when they have, with its music
//   phone       a phone emulated (touch): upright it asks to be turned and waits; turned, the
//               game starts on a screen that holds its intro whole, shown shrunk to the page;
//               a finger steers the ship from under it, a tap answers the box, turned upright
//               mid-game the game is covered rather than shown as a strip, and the page's
//               control ends the game, all by touch
//   small-window a desktop's window lower than the intro needs: the game's screen holds the
//               intro all the same, shrunk by the browser; the mouse steers and answers
//   failures    each failure the page can meet, said on the start screen with what to do, in
//               the browser's language, and a page that still answers where a gesture can mend
//   offline     one visit, then the server gone: the page reloads from its service worker and
//               plays, with its music; only this version's cache is kept
//   update      that site deployed anew on the same address: the next visits take the new
//               version whole, its cache replacing the old one
//   csp         the site served under a Content-Security-Policy without inline script or style
//               or eval: it plays, with its music, and the browser reports no violation; its
//               manifest names its icons, which are the sizes it says
//
// Screenshots of the phone and of each failure message are kept in ZEN_WEB_SHOTS/cases/.
// Environment: ZEN_WEB_SITE, ZEN_WEB_SHOTS, ZEN_WEB_NODE.
import fs from 'node:fs';
import path from 'node:path';

import { openBrowser, poll, serveFolder, loadPuppeteer } from '../support/web-browser.mjs';
import { decodePng } from '../support/png.mjs';
import { Checks, screenshot } from './web-checks.mjs';

const site = process.env.ZEN_WEB_SITE;
const shots = path.join(process.env.ZEN_WEB_SHOTS ?? '', 'cases');
if (!site || !process.env.ZEN_WEB_SHOTS) {
  console.log('FAIL: ZEN_WEB_SITE and ZEN_WEB_SHOTS must be set');
  process.exit(1);
}
// Afresh, so that every picture there is of this run.
fs.rmSync(shots, { recursive: true, force: true });
fs.mkdirSync(shots, { recursive: true });
const description = JSON.parse(/self\.zennovarSite = (.*);/.exec(fs.readFileSync(path.join(site, 'site.js'), 'utf8'))[1]);
const kLarge = ['zennovar.wasm', 'zennovar.data', 'TimGM6mb.sf2'];
const largeBytes = kLarge.reduce((sum, name) => sum + description.files[name].size, 0);
const checks = new Checks();
// ZEN_WEB_CASES=phone,csp runs only those (while working on one).
const only = process.env.ZEN_WEB_CASES ? process.env.ZEN_WEB_CASES.split(',') : null;
const wanted = (name) => only === null || only.includes(name);
const query = '?ZEN_REPORT_MESSAGES=1&ZEN_REPORT_TICKS=1';
const loaded = /^zennovar: window loaded$/;
const question = /^zennovar: message 1 shown: /;
// The game's layout in its pixels (15 twips each): the least screen its intro needs (its title
// picture's right and bottom edges, with the ship's box below), the instructions' box and the
// ship's box's height.
const kIntro = { width: (8280 + 8175) / 15, height: (5880 + 5775 + 1815) / 15 };
const kInstructions = { left: 8760 / 15, top: 4800 / 15, width: 7095 / 15, height: 615 / 15 };
const kShipHeight = 1815 / 15;

// The canvas: its size on the page, its own pixels (the game's screen) and whether it takes
// touches.
const canvasOf = (page) => page.evaluate(() => {
  const element = document.getElementById('canvas');
  const r = element.getBoundingClientRect();
  return { width: r.width, height: r.height, pixels: [element.width, element.height],
    touchAction: getComputedStyle(element).touchAction };
});
// The game's screen, shown over the page: never smaller than its intro needs, and of the page's
// shape (to half a pixel), so that nothing is cut and no bar shows.
function holdsIntro(canvas, view) {
  const [width, height] = canvas.pixels;
  return width >= kIntro.width && height >= kIntro.height &&
    (Math.abs(width - height * view.width / view.height) <= 0.5 ||
      Math.abs(height - width * view.height / view.width) <= 0.5);
}
// The ship, at the bottom, is where its engine's flame is: the mean x, in the page's CSS pixels,
// of the warm pixels of the rows of its box at the screen's bottom (the intro's pictures and
// texts are cool or grey); null while it is not shown.
async function flameX(page, view, file, screenHeight) {
  const shot = await screenshot(page, file);
  let sum = 0;
  let count = 0;
  for (let y = Math.floor(shot.height * (1 - kShipHeight / screenHeight)); y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = (y * shot.width + x) * 4;
      if (shot.rgba[i] > 180 && shot.rgba[i] - shot.rgba[i + 2] > 100) { sum += x; count++; }
    }
  }
  return count > 20 ? sum / count * view.width / shot.width : null;
}
// The instructions whole in a screenshot of the intro: their pixels (light grey, in the rows of
// their box, where nothing else stands during the intro) centred where the layout centres them,
// well inside the screen's right edge.
function instructionsSeen(shot, screenWidth) {
  const toShot = shot.width / screenWidth;
  const text = { left: Infinity, right: -Infinity, count: 0 };
  for (let y = Math.floor(kInstructions.top * toShot); y < Math.ceil((kInstructions.top + kInstructions.height) * toShot); ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const i = (y * shot.width + x) * 4;
      const [r, g, b] = [shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]];
      if (r > 96 && Math.abs(r - g) < 32 && Math.abs(r - b) < 32) {
        text.left = Math.min(text.left, x);
        text.right = Math.max(text.right, x);
        text.count++;
      }
    }
  }
  const middle = (text.left + text.right) / 2 / toShot;
  const boxMiddle = kInstructions.left + kInstructions.width / 2;
  return {
    whole: text.count > 200 && Math.abs(middle - boxMiddle) <= 3 && text.right < shot.width * 0.95 &&
      text.right / toShot <= kInstructions.left + kInstructions.width + 1,
    detail: `${text.count} pixels of text from x ${(text.left / toShot).toFixed(1)} to ${(text.right / toShot).toFixed(1)} ` +
      `of the game's ${screenWidth}, their middle at ${middle.toFixed(1)} for the box's ${boxMiddle}; in the picture ` +
      `up to ${text.right} of ${shot.width}`,
  };
}
// After a finger or the pointer went from the page's middle to toX (CSS pixels): the ship, which
// stood at the middle (its flame at centre), went as far (its flame's pixels lie a little off
// its box's centre, the same way at any place).
async function steeredBy(page, view, centre, toX, file, screenHeight) {
  let moved = null;
  const there = () => moved !== null && centre !== null && Math.abs(moved - centre - (toX - view.width / 2)) <= 4;
  try {
    await poll(20, 'the ship moved', async () => {
      moved = await flameX(page, view, file, screenHeight);
      return there();
    }, 200);
  } catch {
    // judged below
  }
  return { ok: there(), detail: `its flame at CSS x ${centre?.toFixed(1)}, then ${moved?.toFixed(1)}, the finger or ` +
    `pointer at ${toX}` };
}
const dismissed = /^zennovar: message 1 dismissed$/;

function reportOf(web) {
  return web.console.filter((m) => m.type === 'warn').map((m) => m.text.trimEnd());
}
const reported = (web, pattern) => reportOf(web).some((line) => pattern.test(line));
const visible = (page, id) => page.evaluate((name) => {
  const element = document.getElementById(name);
  return element !== null && !element.hidden && element.getClientRects().length > 0;
}, id);
const textOf = (page, id) => page.evaluate((name) => document.getElementById(name).textContent, id);
// At least a second of sound heard by the tap: the intro's music (nothing else plays in it).
const musicHeard = (web) => poll(90, 'a second of music', () => web.page.evaluate(() =>
  window.__zenAudio.sampleRate > 0 && window.__zenAudio.loud >= window.__zenAudio.sampleRate));
const noErrors = (web) => web.console.filter((m) => m.type === 'error').map((m) => m.text).concat(web.errors);
const languages = (list) => (page) => page.evaluateOnNewDocument((names) => {
  Object.defineProperty(navigator, 'languages', { get: () => names });
}, list);

async function withBrowser(name, options, body) {
  const web = await openBrowser(options);
  try {
    await body(web);
  } catch (error) {
    checks.expect(`${name}: ran through`, false, error.stack);
    try {
      await screenshot(web.page, path.join(shots, `${name}-at-fault.png`));
    } catch {
      // no picture of a page that is gone
    }
  } finally {
    await web.close();
  }
}

const served = [];
async function serve(options) {
  const one = await serveFolder(site, options);
  served.push(one);
  return one;
}

try {
  // --- throttled: the loading spread over about 8 s.
  if (wanted('throttled')) {
    const server = await serve();
    await withBrowser('throttled', {}, async (web) => {
      const { page } = web;
      await page.emulateNetworkConditions({ download: largeBytes / 8, upload: 1e6, latency: 40 });
      await page.goto(server.url + query, { waitUntil: 'domcontentloaded', timeout: 120000 });
      const early = await poll(60, 'some bytes counted', () => page.evaluate(() => {
        const bar = document.getElementById('progress');
        return bar.value > 0 && bar.value < bar.max / 2 && { value: bar.value, max: bar.max };
      }));
      checks.expect('throttled: the start screen shows the bytes had of the whole', early.max === largeBytes &&
        await visible(page, 'progress') && /\d/.test(await textOf(page, 'loading')),
      `${early.value} of ${early.max}: ${await textOf(page, 'loading')}`);
      await screenshot(page, path.join(shots, 'loading.png'));
      await page.mouse.click(400, 300);
      const waiting = await visible(page, 'waiting');
      await poll(120, 'the game\'s window', () => reported(web, loaded));
      const atStart = await page.evaluate(() => document.getElementById('progress').value);
      checks.expect('throttled: a click while loading says the game will start, and it starts once all is had',
        waiting && atStart === largeBytes, `waiting shown: ${waiting}, ${atStart} of ${largeBytes} bytes at the start`);
      await musicHeard(web);
      checks.expect('throttled: the game that started late plays its music', true);
      // Each file fetched whole, none reported aborted (as a body read as a stream is, in
      // Chromium, under a slow network), and no error.
      checks.expect('throttled: no error on the console, no request failed', noErrors(web).length === 0,
        noErrors(web).join(' | '));
    });
  }

  // --- early: page.js, zennovar.js and the synthesizer held back until after the click.
  if (wanted('early')) {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const heldPaths = new Set(['/page.js', '/zennovar.js', '/zen-synth.js']);
    const server = await serve({ answer: (p) => (heldPaths.has(p) ? held : null) });
    await withBrowser('early', {}, async (web) => {
      const { page } = web;
      const going = page.goto(server.url + query, { waitUntil: 'load', timeout: 120000 });
      going.catch(() => undefined);
      await poll(60, 'the start screen drawn', async () => {
        try {
          return await page.evaluate(() => document.getElementById('screen') !== null && window.zennovarStart !== undefined);
        } catch {
          return false;  // still navigating
        }
      });
      const before = await page.evaluate(() => typeof createZennovar === 'undefined' &&
        document.getElementById('waiting').hidden);
      await page.mouse.click(400, 300);
      release();
      await going;
      await poll(120, 'the game\'s window', () => reported(web, loaded));
      checks.expect('early: a click before the page\'s scripts came starts the game once they have', before);
      await musicHeard(web);
      checks.expect('early: with its music', true);
      checks.expect('early: no error on the console, no request failed', noErrors(web).length === 0,
        noErrors(web).join(' | '));
    });
  }

  // --- phone: Pixel 5, by touch alone.
  if (wanted('phone')) {
    const server = await serve();
    const { KnownDevices } = loadPuppeteer();
    const device = KnownDevices['Pixel 5'];
    await withBrowser('phone', { width: device.viewport.width, height: device.viewport.height }, async (web) => {
      const { page } = web;
      await page.emulate(device);
      const { width, height } = device.viewport;
      const wide = { ...device.viewport, width: height, height: width, isLandscape: true };
      await page.goto(server.url + query, { waitUntil: 'load', timeout: 120000 });
      await poll(60, 'the files loaded', () => page.evaluate(() =>
        document.getElementById('progress').value === document.getElementById('progress').max));
      await page.touchscreen.tap(width / 2, height / 2);
      await poll(10, 'the request to turn the phone', () => visible(page, 'turn-hint'));
      const still = await page.evaluate(() => !document.getElementById('screen').hidden);
      await screenshot(page, path.join(shots, 'phone-upright.png'));
      checks.expect('phone: upright, a tap asks to turn the phone and the game waits', still && !reported(web, loaded));
      await page.setViewport(wide);
      await poll(60, 'the game\'s window', () => reported(web, loaded));
      const canvas = await canvasOf(page);
      const [screenWidth, screenHeight] = canvas.pixels;
      checks.expect('phone: turned, the game starts on the whole wide screen, on a screen that holds its intro, the canvas taking touches',
        canvas.width === wide.width && canvas.height === wide.height && canvas.touchAction === 'none' &&
        holdsIntro(canvas, wide), JSON.stringify(canvas));
      // The page's CSS pixels to the game's.
      const toScreen = screenHeight / wide.height;
      await poll(30, 'the control that ends the game', () => visible(page, 'end'));
      const introFile = path.join(shots, 'phone-intro.png');
      const centre = await poll(30, 'the ship shown', () => flameX(page, wide, introFile, screenHeight), 200);
      const seen = instructionsSeen(decodePng(fs.readFileSync(introFile)), screenWidth);
      checks.expect('phone: the intro\'s instructions are whole, centred where the layout puts them, well inside the right edge',
        seen.whole, seen.detail);
      // The finger drawn from the middle to 80 CSS pixels from the left.
      const fingerX = 80;
      await page.touchscreen.touchStart(wide.width / 2, wide.height * 0.75);
      for (let step = 1; step <= 10; ++step) {
        await page.touchscreen.touchMove(wide.width / 2 - step * (wide.width / 2 - fingerX) / 10, wide.height * 0.75);
      }
      await page.touchscreen.touchEnd();
      const steered = await steeredBy(page, wide, centre, fingerX, path.join(shots, 'phone-steered.png'), screenHeight);
      checks.expect('phone: a finger drawn to the left steers the ship there, as far as the finger went', steered.ok, steered.detail);
      // Upright mid-game: covered by the request to turn, never a strip; turned back, whole.
      await page.setViewport(device.viewport);
      await poll(10, 'the request over the game', () => visible(page, 'turn'));
      await screenshot(page, path.join(shots, 'phone-turned-upright-in-play.png'));
      await page.setViewport(wide);
      await poll(10, 'the request gone', async () => !(await visible(page, 'turn')));
      // Back on its side the canvas is the game's screen again, pixel for pixel.
      const back = await poll(10, 'the canvas the game\'s screen again', async () => {
        const now = await canvasOf(page);
        return now.pixels[0] === screenWidth && now.pixels[1] === screenHeight && now;
      }).catch(() => null);
      checks.expect('phone: turned upright mid-game the game is covered by the request to turn, and back it shows again, whole',
        back !== null, JSON.stringify(await canvasOf(page)));
      // The box's button: the box stands in the screen's middle, its OK 21 of the game's pixels
      // below the centre.
      await poll(60, 'the question', () => reported(web, question), 100);
      await screenshot(page, path.join(shots, 'phone-question.png'));
      await page.touchscreen.tap(wide.width / 2, wide.height / 2 + 21 / toScreen);
      await poll(20, 'the question answered', () => reported(web, dismissed));
      checks.expect('phone: a tap on the box\'s OK answers it', true);
      // The page's control ends the game as Esc does: each tap closes a box the game has open,
      // the last one the game.
      let ended = false;
      for (let taps = 0; taps < 45 && !ended; ++taps) {
        await page.touchscreen.tap(wide.width - 28, 28);
        try {
          ended = await poll(taps < 40 ? 1 : 20, 'the start screen', () => visible(page, 'ended'));
        } catch {
          // a box took the tap
        }
      }
      await screenshot(page, path.join(shots, 'phone-ended.png'));
      checks.expect('phone: the page\'s control ends the game and the page says so', ended);
    });
  }

  // --- small window: a desktop's window lower than the game's intro needs.
  if (wanted('small-window')) {
    const server = await serve();
    const view = { width: 1024, height: 768 };
    await withBrowser('small-window', view, async (web) => {
      const { page } = web;
      await page.goto(server.url + query, { waitUntil: 'load', timeout: 120000 });
      await page.mouse.click(view.width / 2, view.height / 2);
      await poll(120, 'the game\'s window', () => reported(web, loaded));
      const canvas = await canvasOf(page);
      const [screenWidth, screenHeight] = canvas.pixels;
      checks.expect('small window: the game\'s screen holds its intro, of the page\'s shape, over the whole page',
        canvas.width === view.width && canvas.height === view.height && holdsIntro(canvas, view), JSON.stringify(canvas));
      const introFile = path.join(shots, 'small-window-intro.png');
      const centre = await poll(30, 'the ship shown', () => flameX(page, view, introFile, screenHeight), 200);
      const seen = instructionsSeen(decodePng(fs.readFileSync(introFile)), screenWidth);
      checks.expect('small window: the intro\'s instructions are whole', seen.whole, seen.detail);
      const pointerX = 200;
      await page.mouse.move(pointerX, view.height * 0.75, { steps: 10 });
      const steered = await steeredBy(page, view, centre, pointerX, path.join(shots, 'small-window-steered.png'), screenHeight);
      checks.expect('small window: the pointer steers the ship as far as it went', steered.ok, steered.detail);
      // The box's OK, 21 of the game's pixels below the screen's centre.
      await poll(60, 'the question', () => reported(web, question), 100);
      await page.mouse.click(view.width / 2, view.height / 2 + 21 * view.height / screenHeight);
      await poll(20, 'the question answered', () => reported(web, dismissed));
      checks.expect('small window: a click on the box\'s OK answers it', true);
    });
  }

  // --- failures, as a table: what breaks, how, what the page must say.
  if (wanted('failures')) {
    const flipped = Buffer.from(fs.readFileSync(path.join(site, 'zennovar.data')));
    for (let i = 0; i < flipped.length; i += 4096) flipped[i] ^= 0xff;
    // zennovar.js with a hand into its runtime: the test ends the game as a failure would, by
    // an abort, or by the game's main returning a failing status (nothing left to keep it alive).
    const gameJs = fs.readFileSync(path.join(site, 'zennovar.js'), 'utf8').replace(
      'var readyPromiseResolve,readyPromiseReject;',
      'var readyPromiseResolve,readyPromiseReject;Module.zenTestAbort=function(w){abort(w)};Module.zenTestExit=function(s){runtimeKeepaliveCounter=0;exit(s)};');
    const catchModule = (page) => page.evaluateOnNewDocument(() => {
      let factory;
      Object.defineProperty(window, 'createZennovar', {
        configurable: true,
        get: () => factory && ((module) => { window.__zenModule = module; return factory(module); }),
        set: (value) => { factory = value; },
      });
    });
    const cases = [
      { name: 'data-missing', answer: { '/zennovar.data': 404 }, lang: ['ru-RU'], says: /zennovar\.data.*404.*сайт/ },
      { name: 'data-damaged', answer: { '/zennovar.data': { body: flipped } }, lang: ['en-GB'], says: /zennovar\.data is damaged.*reload/i },
      { name: 'wasm-missing', answer: { '/zennovar.wasm': 404 }, lang: ['de-DE', 'en-US'], says: /no zennovar\.wasm \(HTTP 404\)/ },
      { name: 'no-webassembly', setup: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
        lang: ['fr-FR'], says: /WebAssembly.*Firefox, Chrome/ },
      { name: 'file', file: true, lang: ['en'], says: /web server, not as a file/ },
      { name: 'soundfont-missing', answer: { '/TimGM6mb.sf2': 404 }, lang: ['ru'], click: true,
        says: /Музыка не загрузилась.*TimGM6mb\.sf2.*без музыки/, mended: true },
      { name: 'synthesizer-missing', answer: { '/modules/spessasynth_core/index.js': 404 }, lang: ['en'], click: true,
        says: /music did not load.*without music/, mended: true },
      { name: 'audio-refused', lang: ['en'], click: true, says: /did not turn the sound on.*refused by the test/, mended: true,
        setup: (page) => page.evaluateOnNewDocument(() => {
          window.AudioContext = function () { throw new DOMException('refused by the test', 'NotAllowedError'); };
        }) },
      { name: 'audio-never-resumed', lang: ['ru'], click: true, says: /не включил звук.*suspended/, mended: true, tap: false,
        setup: (page) => page.evaluateOnNewDocument(() => {
          Object.defineProperty(AudioContext.prototype, 'state', { get: () => 'suspended' });
          AudioContext.prototype.resume = () => new Promise(() => {});
        }) },
      { name: 'game-aborted', answer: { '/zennovar.js': { body: Buffer.from(gameJs) } }, lang: ['en'], setup: catchModule,
        fault: () => window.__zenModule.zenTestAbort('a fault of the test'), says: /stopped on an error: .*a fault of the test.*start again/,
        mended: true },
      { name: 'game-failed', answer: { '/zennovar.js': { body: Buffer.from(gameJs) } }, lang: ['ru'], setup: catchModule,
        fault: () => window.__zenModule.zenTestExit(3), says: /ошибки \(код 3\).*начать заново/, mended: true },
    ];
    const answers = new Map();
    const server = await serve({ answer: (p) => answers.get(p) ?? null });
    for (const c of cases) {
      answers.clear();
      for (const [p, value] of Object.entries(c.answer ?? {})) answers.set(p, value);
      await withBrowser(`failure-${c.name}`, { tap: c.tap ?? true }, async (web) => {
        const { page } = web;
        await languages(c.lang)(page);
        if (c.setup) await c.setup(page);
        await page.goto(c.file ? `file://${path.resolve(site)}/index.html` : server.url + query,
          { waitUntil: 'load', timeout: 120000 });
        if (c.click || c.fault) await page.mouse.click(400, 300);
        if (c.fault) {
          await poll(60, 'the game\'s window', () => reported(web, loaded));
          await page.evaluate(`try { (${c.fault})(); } catch (error) { /* the game's own throw */ }`);
        }
        await poll(30, 'the failure said', () => visible(page, 'failed'));
        const said = await textOf(page, 'failed');
        await screenshot(page, path.join(shots, `failure-${c.name}.png`));
        const errorLogged = web.console.some((m) => m.type === 'error' && m.text.includes(said.slice(0, 20)));
        checks.expect(`${c.name}: the page says what happened and what to do`, c.says.test(said) && errorLogged, said);
        if (c.mended) {
          // The page still answers: the next click goes on (without music, or sound, or anew).
          const from = reportOf(web).filter((line) => loaded.test(line)).length;
          await page.mouse.click(400, 300);
          await poll(60, 'a game after the failure', () => reportOf(web).filter((line) => loaded.test(line)).length > from);
          checks.expect(`${c.name}: the next click plays`, true);
        }
      });
    }
  }

  // --- offline: one visit, then no server at all.
  if (wanted('offline')) {
    const server = await serveFolder(site);
    await withBrowser('offline', {}, async (web) => {
      const { page } = web;
      await page.goto(server.url + query, { waitUntil: 'load', timeout: 120000 });
      await poll(120, 'the site kept', () => page.evaluate(async (version, count) => {
        if (!navigator.serviceWorker.controller) return false;
        const cache = await caches.open('zennovar-' + version);
        return (await cache.keys()).length >= count;
      }, description.version, description.all.length));
      await server.close();
      await page.reload({ waitUntil: 'load', timeout: 120000 });
      await page.mouse.click(400, 300);
      await poll(120, 'the game\'s window', () => reported(web, loaded));
      await musicHeard(web);
      const kept = await page.evaluate(() => caches.keys());
      checks.expect('offline: after one visit the page reloads with no server and plays, with its music, from one cache of its version',
        kept.length === 1 && kept[0] === 'zennovar-' + description.version, kept.join(', '));
    });
  }

  // --- new version: a site kept offline, then deployed anew on the same address: the next
  // visits take the new version whole, and the old version's cache goes.
  if (wanted('update')) {
    const copy = fs.mkdtempSync(path.join(process.env.ZEN_BUILD_DIR ?? path.dirname(site), 'web-update-'));
    fs.cpSync(site, copy, { recursive: true });
    const moved = await serveFolder(copy);
    served.push(moved);
    try {
      await withBrowser('update', {}, async (web) => {
        const { page } = web;
        const kept = (version) => page.evaluate(async (name) => {
          if (!navigator.serviceWorker.controller) return false;
          const names = await caches.keys();
          return names.length === 1 && names[0] === name && (await (await caches.open(name)).keys()).length;
        }, 'zennovar-' + version);
        await page.goto(moved.url + query, { waitUntil: 'load', timeout: 120000 });
        await poll(120, 'the first version kept', () => kept(description.version));
        // The new version: its description (the build's digest of every file) and its service
        // worker differ, as a build of changed files makes them.
        const next = description.version + '-next';
        for (const name of ['site.js', 'service-worker.js']) {
          const file = path.join(copy, name);
          fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace(`"version":"${description.version}"`, `"version":"${next}"`));
        }
        let pageVersion = '';
        await poll(120, 'the new version kept, the old one gone', async () => {
          await page.reload({ waitUntil: 'load', timeout: 120000 });
          pageVersion = await page.evaluate(() => window.zennovarSite.version);
          // The visit over: the page has kept its files and looked for a new version.
          await page.evaluate(() => window.zennovarStart.kept);
          return pageVersion === next && await kept(next);
        }, 500);
        await page.mouse.click(400, 300);
        await poll(120, 'the game\'s window', () => reported(web, loaded));
        checks.expect('update: a new version deployed replaces the kept one as a whole, and plays', true, pageVersion);
      });
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  }

  // --- csp: served under the policy a careful host sets.
  if (wanted('csp')) {
    const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
    const server = await serve({ headers: { 'content-security-policy': policy } });
    await withBrowser('csp', { tap: false }, async (web) => {
      const { page } = web;
      await page.evaluateOnNewDocument(() => {
        window.__zenViolations = [];
        document.addEventListener('securitypolicyviolation', (e) =>
          window.__zenViolations.push(`${e.violatedDirective} ${e.blockedURI} ${e.sourceFile}:${e.lineNumber}`));
      });
      await page.goto(server.url + query, { waitUntil: 'load', timeout: 120000 });
      const styled = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).position);
      await page.mouse.click(400, 300);
      await poll(120, 'the game\'s window', () => reported(web, loaded));
      await poll(60, 'two seconds of music rendered', () => page.evaluate(() =>
        globalThis.zenSynth !== undefined && globalThis.zenSynth.playing && globalThis.zenSynth.atSeconds > 2));
      const violations = await page.evaluate(() => window.__zenViolations);
      checks.expect('csp: under the policy the page is styled, plays, and its music plays, with no violation',
        styled === 'fixed' && violations.length === 0, violations.join(' | '));
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        const body = await (await fetch(link.href)).json();
        return body;
      });
      const icons = [];
      for (const icon of manifest.icons) {
        const png = decodePng(fs.readFileSync(path.join(site, icon.src)));
        icons.push(`${icon.sizes}=${png.width}x${png.height}`);
      }
      checks.expect('csp: the manifest names the game, full screen, landscape and its icons of 192 and 512 pixels',
        manifest.name === 'Zennovar' && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
        icons.join(' ') === '192x192=192x192 512x512=512x512', icons.join(' '));
      checks.expect('csp: no error on the console', noErrors(web).length === 0, noErrors(web).join(' | '));
    });
  }
} catch (error) {
  checks.expect('the cases ran through', false, error.stack);
} finally {
  for (const one of served) await one.close();
}
process.exit(checks.finish());
