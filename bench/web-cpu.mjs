// The CPU the page costs in play beside the desktop game's, at one moment (bench/web-cpu.sh
// starts the desktop game and hands it here): the site opened twice, each in a headless
// Chromium of its own at the game's size, once as it is and once without its soundfont (so
// without music: the game plays on silent, as it does when the soundfont cannot be fetched);
// both pages and the desktop game brought to their question, all three answered at once, and
// the CPU every thread of each Chromium's processes (by kind: renderer, GPU, audio, the rest)
// and of the desktop game and its X server ran over the same wall-clock window, from
// /proc/PID/task/*/sched. Prints "name value" lines in cores; never fails on a figure.
//
//   node web-cpu.mjs SITE SILENT_SITE GAME_PID GAME_STDERR XVFB_PID DISPLAY WIDTH HEIGHT SECONDS
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

import { openBrowser, poll, serveFolder } from '../tests/support/web-browser.mjs';

const [siteDir, silentDir, gamePid, gameReport, xvfbPid, display, widthArg, heightArg,
  secondsArg] = process.argv.slice(2);
const width = Number(widthArg);
const height = Number(heightArg);
const windowMs = Number(secondsArg) * 1000;
const question = /message 1 shown: Zennovar: Нажмите ОК как будете готовы\./;

// Milliseconds every thread of PID has run.
function cpuMs(pid) {
  let total = 0;
  let tasks = [];
  try {
    tasks = fs.readdirSync(`/proc/${pid}/task`);
  } catch {
    return 0;
  }
  for (const task of tasks) {
    try {
      const sched = fs.readFileSync(`/proc/${pid}/task/${task}/sched`, 'utf8');
      const found = /^se\.sum_exec_runtime\s*:\s*([\d.]+)/m.exec(sched);
      if (found) total += Number(found[1]);
    } catch {
      // the thread ended
    }
  }
  return total;
}

// The processes under ROOT (itself included), each with its kind from Chromium's command line.
function chromiumProcesses(root) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // gone
    }
  }
  const under = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (!under.has(pid) && under.has(parent)) {
        under.add(pid);
        grown = true;
      }
    }
  }
  return [...under].map((pid) => {
    let line = '';
    try {
      line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      // gone
    }
    let kind = 'other';
    if (line.includes('--type=renderer')) kind = 'renderer';
    else if (line.includes('--type=gpu-process')) kind = 'gpu';
    else if (line.includes('audio.mojom.AudioService')) kind = 'audio';
    return { pid, kind };
  });
}

async function openGame(dir) {
  const server = await serveFolder(dir);
  const web = await openBrowser({ width, height });
  await web.page.goto(`${server.url}?ZEN_REPORT_MESSAGES=1`, { waitUntil: 'load', timeout: 300000 });
  await poll(120, 'the start screen', () => web.page.evaluate(() =>
    document.readyState === 'complete'));
  await web.page.mouse.click(width / 2, height / 2);
  return { server, web };
}

const pages = { page: await openGame(siteDir), silent: await openGame(silentDir) };
try {
  for (const [name, { web }] of Object.entries(pages)) {
    await poll(120, `${name}'s question`, () => web.console.some((m) => question.test(m.text)), 50);
  }
  await poll(120, 'the desktop game\'s question', () =>
    question.test(fs.readFileSync(gameReport, 'utf8')), 50);
  // All three answered at once, and measured from a moment into play.
  await Promise.all([
    ...Object.values(pages).map(({ web }) => web.page.keyboard.press('Enter')),
    new Promise((resolve) => {
      execFileSync('xdotool', ['key', 'Return'], { env: { ...process.env, DISPLAY: display } });
      resolve();
    }),
  ]);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const groups = {};
  for (const [name, { web }] of Object.entries(pages)) {
    for (const { pid, kind } of chromiumProcesses(web.browser.process().pid)) {
      (groups[`${name}_${kind}`] ??= []).push(pid);
    }
  }
  groups.desktop = [Number(gamePid)];
  groups.desktop_x = [Number(xvfbPid)];
  const sum = () => Object.fromEntries(Object.entries(groups).map(([name, pids]) =>
    [name, pids.reduce((total, pid) => total + cpuMs(pid), 0)]));
  const t0 = performance.now();
  const before = sum();
  await new Promise((resolve) => setTimeout(resolve, windowMs));
  const after = sum();
  const wallMs = performance.now() - t0;
  const cores = {};
  for (const name of Object.keys(groups)) cores[name] = (after[name] - before[name]) / wallMs;
  for (const name of ['page', 'silent']) {
    cores[`${name}_all`] = ['renderer', 'gpu', 'audio', 'other']
      .reduce((total, kind) => total + (cores[`${name}_${kind}`] ?? 0), 0);
  }
  for (const [name, value] of Object.entries(cores).sort()) console.log(`${name} ${value.toFixed(4)}`);
  // The synthesizer runs in the renderer; the GPU process's share (headless Chromium composites
  // in software) swings by more than the music costs.
  console.log(`music_share_renderer ${((cores.page_renderer - cores.silent_renderer) /
    cores.page_renderer).toFixed(3)}`);
  console.log(`music_share ${((cores.page_all - cores.silent_all) / cores.page_all).toFixed(3)}`);
  console.log(`renderer_over_desktop ${(cores.page_renderer / (cores.desktop + cores.desktop_x))
    .toFixed(2)}`);
  console.log(`page_over_desktop ${(cores.page_all / (cores.desktop + cores.desktop_x)).toFixed(2)}`);
  const noMusic = pages.silent.web.console.some((m) => /no music/.test(m.text));
  console.log(`silent_page_said_no_music ${noMusic ? 'yes' : 'no'}`);
} finally {
  for (const { server, web } of Object.values(pages)) {
    await web.close();
    await server.close();
  }
}
process.exit(0);
