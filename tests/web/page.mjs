// The browser build's site played in headless Chromium, as a player would: served on
// 127.0.0.1, opened, clicked; the intro's title picture where the Linux game shows it (the
// simulator's frame at the same moment, compared over the picture's box); the question in the
// tenth second of the game's clock (its report on the console); Enter starts play and the stars
// move between two screenshots 100 ms apart; the hit's sound found in what the page played and
// the music heard during the intro (an AudioWorklet tap on the page's AudioContext); the star
// timer's ticks over 5 s of play; and no error on the page's console.
//
// Environment: ZEN_WEB_SITE (the site's folder), ZEN_SIM (the Linux simulator), ZEN_SOURCE_DIR,
// ZEN_WEB_SHOTS (where the screenshots are kept, to be looked at).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { chromiumVersion, openBrowser, poll, serveFolder } from '../support/web-browser.mjs';
import { decodePng } from '../support/png.mjs';
import { Checks, movedStarPoints, screenshot } from './web-checks.mjs';
import { bestMatch, readWave, regionDifference } from './signals.mjs';

const site = process.env.ZEN_WEB_SITE;
const sim = process.env.ZEN_SIM;
const source = process.env.ZEN_SOURCE_DIR;
const shots = process.env.ZEN_WEB_SHOTS;
for (const [name, value] of Object.entries({ ZEN_WEB_SITE: site, ZEN_SIM: sim, ZEN_SOURCE_DIR: source, ZEN_WEB_SHOTS: shots })) {
  if (!value) {
    console.log(`FAIL: ${name} is not set`);
    process.exit(1);
  }
}
fs.mkdirSync(shots, { recursive: true });

// The window the test gives the page, and where the game shows `Logo` on that screen: created
// at 8280, 5880 twips (15 a pixel), 545 x 385 pixels, cut by the screen's edges.
const kWidth = 1024;
const kHeight = 768;
const kLogo = { left: 552, top: 392, width: Math.min(545, kWidth - 552), height: Math.min(385, kHeight - 392) };
// The title picture is drawn pixel for pixel on either side, so its box is all but the same:
// measured, a mean difference of 0.03 of 255 a channel and no channel off by more than 3 (the
// page's WebGL rounds colours otherwise than SDL's software renderer), while the same frame
// moved by one pixel differs by 2.3 on the mean with 1.5 % of its pixels off by more than 48.
// The tolerances below pass the first many times over and fail the second. The box holds no
// text, so the fonts, which may differ, play no part.
const kLogoMeanTolerance = 1;
const kLogoFarShare = 0.005;
const kTicksFew = 3;
const question = /^zennovar: message 1 shown: Zennovar: Нажмите ОК как будете готовы\.$/;

const checks = new Checks();
console.log(`browser: ${chromiumVersion()}`);
const served = await serveFolder(site);
const web = await openBrowser({ width: kWidth, height: kHeight });
const { page } = web;
// The game's report lines as the page wrote them, in order (its stderr goes to console.warn).
const report = () => web.console.filter((m) => m.type === 'warn').map((m) => m.text.trimEnd());
const reported = (pattern) => report().some((line) => pattern.test(line));
const seconds = (lines) => lines.map((line) => /^zennovar: second (\d+): (\d+) ticks of Timer1$/.exec(line))
  .filter(Boolean).map((m) => ({ second: Number(m[1]), ticks: Number(m[2]) }));
const audio = () => page.evaluate(() => {
  const { contexts, sampleRate, frames, loud, peak, error } = window.__zenAudio;
  return { contexts, sampleRate, frames, loud, peak, error };
});

try {
  await page.goto(`${served.url}?ZEN_REPORT_MESSAGES=1&ZEN_REPORT_TICKS=1`, { waitUntil: 'load', timeout: 120000 });
  // The page's own start screen takes one click; then the game starts.
  await page.mouse.click(kWidth / 2, kHeight / 2);
  await poll(120, 'the game\'s window loaded', () => reported(/^zennovar: window loaded$/));
  checks.expect('the game starts after the click on the start screen', true);

  // The Linux game's frame at 3 s of the intro, on a screen of the page's size.
  const canvas = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, left: r.left, top: r.top, cssWidth: r.width, cssHeight: r.height };
  });
  checks.expect('the game\'s canvas is the page\'s window, pixel for pixel',
    canvas.width === kWidth && canvas.height === kHeight && canvas.left === 0 && canvas.top === 0 &&
    canvas.cssWidth === kWidth && canvas.cssHeight === kHeight, JSON.stringify(canvas));
  const linuxFile = path.join(shots, 'linux-intro.png');
  execFileSync(sim, ['--screen', `${kWidth}x${kHeight}`, '--until', '3000', '--files',
    'zennovar.dat,zennova1.dat,zennova2.dat', '--shot', `3000=${linuxFile}`], { stdio: ['ignore', 'ignore', 'inherit'] });
  const linux = decodePng(fs.readFileSync(linuxFile));
  // And its frame in play, 400 ms after the question was answered, to be looked at beside the
  // page's.
  const script = path.join(shots, 'answer.txt');
  fs.writeFileSync(script, 'at 10100 ok\n');
  execFileSync(sim, ['--screen', `${kWidth}x${kHeight}`, '--until', '10500', '--files',
    'zennovar.dat,zennova1.dat,zennova2.dat', '--shot', `10500=${path.join(shots, 'linux-play.png')}`, script],
  { stdio: ['ignore', 'ignore', 'inherit'] });

  // The intro as the page shows it: polled until the title picture is there (the first frames
  // may still be the page's own), then kept.
  let intro = null;
  let difference = null;
  try {
    await poll(120, 'the title picture', async () => {
      if (reported(question)) return true;
      intro = await screenshot(page, path.join(shots, 'chromium-intro.png'));
      difference = regionDifference(linux, intro, kLogo);
      return difference.mean <= kLogoMeanTolerance && difference.farShare <= kLogoFarShare;
    }, 200);
  } catch (error) {
    // judged below, with the last difference
  }
  const logoShown = difference !== null && difference.mean <= kLogoMeanTolerance && difference.farShare <= kLogoFarShare;
  checks.expect('the intro shows the title picture where the Linux game shows it', logoShown,
    difference ? `mean ${difference.mean.toFixed(2)} of 255, ${(100 * difference.farShare).toFixed(2)} % of its pixels ` +
      `off by more than ${difference.far}, over ${kLogo.width}x${kLogo.height} at ${kLogo.left},${kLogo.top}` : 'no screenshot');
  const introAudio = await audio();

  // The question, and the game's second it came in: the tick report ends each second before a
  // box's line, so the last second written before it is the one just ended.
  await poll(120, 'the question', () => reported(question), 100);
  const lines = report();
  const before = seconds(lines.slice(0, lines.findIndex((line) => question.test(line))));
  const askedIn = before.length > 0 ? before[before.length - 1].second + 1 : 0;
  checks.expect('the question comes in the tenth second of the game\'s clock', askedIn === 10,
    `in second ${askedIn} (${before.length} seconds reported before it)`);
  checks.expect('no star tick during the intro', before.every((s) => s.ticks === 0),
    JSON.stringify(before));

  // The music: the intro plays nothing else, so what the tap heard of it is the music.
  const musicSeconds = introAudio.sampleRate ? introAudio.loud / introAudio.sampleRate : 0;
  checks.expect('the music plays during the intro', introAudio.contexts >= 1 && musicSeconds >= 1 &&
    introAudio.error === '', `${musicSeconds.toFixed(2)} s of sound heard by then, peak ` +
      `${introAudio.peak.toFixed(3)}, ${introAudio.contexts} audio context(s) at ${introAudio.sampleRate} Hz ${introAudio.error}`);
  const beforePlay = await page.evaluate(() => window.__zenAudio.frames);

  // Enter answers the question and play starts: the stars move.
  await page.keyboard.press('Enter');
  await poll(60, 'the question dismissed', () => reported(/^zennovar: message 1 dismissed$/));
  // The page's own 10 ms interval, counted beside the game from here on: what the page's thread
  // allows, to tell a starved machine from a slow game.
  await page.evaluate(() => {
    const beside = { count: 0, begin: performance.now() };
    beside.id = setInterval(() => { beside.count++; }, 10);
    window.__zenBeside = beside;
  });
  // The stars come with the first tick of play: pairs of screenshots 100 ms apart until one
  // shows them moved over most of the screen (the simulator's frames 100 ms apart in play show
  // star points changed in 117 of its 192 squares; the intro's, in none).
  const kStarSquares = 60;
  let moved = { pixels: 0, squares: 0 };
  let second = null;
  try {
    await poll(60, 'the stars moving', async () => {
      const first = await screenshot(page, path.join(shots, 'chromium-play-1.png'));
      await new Promise((resolve) => setTimeout(resolve, 100));
      second = await screenshot(page, path.join(shots, 'chromium-play.png'));
      moved = movedStarPoints(first, second, 40);
      return moved.squares >= kStarSquares;
    }, 0);
  } catch {
    // judged below
  }
  checks.expect('the stars move between two screenshots 100 ms apart', moved.squares >= kStarSquares,
    `star points changed in ${moved.squares} of 192 squares, ${moved.pixels} pixels`);
  checks.expect('the title picture is gone in play', second !== null &&
    regionDifference(linux, second, kLogo).mean > kLogoMeanTolerance);

  // The hit: the bomb stands over the ship's place at the bottom centre from the start, so it
  // hits within the first second of play. Its sound is looked for in what the page played
  // since the question, and the music alone of the intro is the measure of a chance likeness.
  const hit = readWave(path.join(source, 'data', 'zennova1.dat'));
  const rate = introAudio.sampleRate;
  // The first 3 s after the question, and the 4 s of the intro before it.
  await poll(60, '3 s of sound after the question', () =>
    page.evaluate((until) => window.__zenAudio.frames >= until, beforePlay + 3 * rate), 100);
  const since = await page.evaluate((from, count) => window.__zenAudioSince(from, count), beforePlay, 3 * rate);
  const played = Float32Array.from(since.samples);
  const musicFrom = Math.max(0, beforePlay - 4 * rate);
  const intro0 = await page.evaluate((from, count) => window.__zenAudioSince(from, count), musicFrom, beforePlay - musicFrom);
  const music = Float32Array.from(intro0.samples);
  const inPlay = bestMatch(played, rate, hit);
  const inMusic = bestMatch(music, rate, hit);
  checks.expect('a hit plays its sound', inPlay.score >= 0.5 && inPlay.score >= 2 * inMusic.score,
    `likeness ${inPlay.score.toFixed(2)} at ${(inPlay.at / rate).toFixed(2)} s after the question's end ` +
      `(the music alone: ${inMusic.score.toFixed(2)}, over ${(music.length / rate).toFixed(1)} s)`);

  // 5 s of play: the star timer's ticks in each whole second after the one play began in.
  const playSeconds = await poll(120, 'six seconds of play', () => {
    const played = seconds(report()).filter((s) => s.second >= askedIn);
    const startedIn = played.findIndex((s) => s.ticks > 0);
    return startedIn >= 0 && played.length >= startedIn + 6 && played.slice(startedIn + 1, startedIn + 6);
  }, 100);
  const pageRate = await page.evaluate(() => {
    const beside = window.__zenBeside;
    clearInterval(beside.id);
    return beside.count / ((performance.now() - beside.begin) / 1000);
  });
  const total = playSeconds.reduce((sum, s) => sum + s.ticks, 0);
  const perSecond = total / playSeconds.length;
  console.log(`ticks of Timer1 in seconds ${playSeconds.map((s) => `${s.second}: ${s.ticks}`).join(', ')}; ` +
    `${perSecond.toFixed(1)} a second; the page's own 10 ms interval ${pageRate.toFixed(1)} a second`);
  checks.expect('never more than one star tick every 10 ms', playSeconds.every((s) => s.ticks <= 100));
  if (perSecond >= 100 - kTicksFew || pageRate >= 100 - kTicksFew) {
    checks.expect(`100 star ticks a second within ${kTicksFew} over 5 s of play`,
      Math.abs(perSecond - 100) <= kTicksFew, `${perSecond.toFixed(1)} a second`);
  } else {
    console.log(`not judged: the page's thread itself ran a 10 ms interval only ${pageRate.toFixed(1)} times a second (a starved machine)`);
  }

  const errors = web.console.filter((m) => m.type === 'error').map((m) => m.text).concat(web.errors);
  checks.expect('no error on the page\'s console', errors.length === 0, errors.join(' | '));
} catch (error) {
  checks.expect('the page played through', false, error.stack);
} finally {
  console.log('--- the page\'s console:');
  const counts = new Map();
  for (const m of web.console) {
    // The tick report's lines are many; the rest are shown whole.
    if (/^zennovar: second \d+: /.test(m.text)) {
      counts.set('tick report lines', (counts.get('tick report lines') ?? 0) + 1);
      continue;
    }
    console.log(`${m.type}: ${m.text}`);
  }
  for (const [what, n] of counts) console.log(`(${n} ${what})`);
  for (const e of web.errors) console.log(e);
  await web.close();
  await served.close();
}
process.exit(checks.finish());
