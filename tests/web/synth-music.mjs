// The browser's music synthesizer (src/backends/sdl/web/audio/zen-synth.js) on the game's own music, beside
// the desktop's render of the same file (FluidSynth behind the channel's rules, made by
// render-music): the browser's render is not silent, its sequence reaches the file's end where
// the desktop channel took its end, it is about as loud, and its notes start where FluidSynth's
// do (the onsets of the two energy envelopes line up). It also takes a bad file as refused and
// plays again from the start, and a fault inside it or a soundfont it cannot read come out as
// failures the game's channel handles. Given the page's own soundfont (the subset of SOUNDFONT
// that packaging/web/subset-soundfont.py makes), the whole music rendered from it is the same,
// sample for sample, as from the whole font. Prints what it measured.
//
//   node synth-music.mjs MUSIC.mid SOUNDFONT.sf2 DESKTOP.raw RATE_HZ LENGTH_MS END_FRAMES \
//     [SUBSET.sf2]
import { readFileSync } from "node:fs";
import { argv, exit } from "node:process";

// zen-synth.js where its node_modules are (packaging/web/node-modules.sh).
const { ZenSynth } = await import(process.env.ZEN_SYNTH_JS);

const [musicPath, soundfontPath, desktopPath, rateArg, lengthArg, endArg, subsetPath] =
  argv.slice(2);
const rateHz = Number(rateArg);
const desktopLengthMs = Number(lengthArg);
const desktopEndFrames = Number(endArg);
const kBufferFrames = 512;  // as render-music's buffers
const kWindowFrames = rateHz / 100;  // 10 ms

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAIL"}: ${what}`);
  if (!ok) failures.push(what);
}

function arrayBufferOf(path) {
  const bytes = readFileSync(path);
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
}

const synth = new ZenSynth(arrayBufferOf(soundfontPath), soundfontPath);
check(synth.load(rateHz), `the soundfont loads (${synth.loadMs.toFixed(0)} ms) ${synth.lastError}`);
check(!synth.take(new Uint8Array([0x4d, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0])),
  `a truncated file is refused (${synth.lastError})`);
const music = new Uint8Array(readFileSync(musicPath));
check(synth.take(music), `the game's music is taken ${synth.lastError}`);

// The file's last event, its end of track included, by spessasynth's reading of its tempo map.
const midi = synth.midi;
const lastTick = Math.max(...midi.tracks.map((track) => track.events.at(-1)?.ticks ?? 0));
const lengthMs = Math.floor(midi.midiTicksToSeconds(lastTick) * 1000);
check(Math.abs(lengthMs - desktopLengthMs) <= 1,
  `its length ${lengthMs} ms is the desktop channel's ${desktopLengthMs} ms`);

// The desktop channel's whole play, buffer by buffer as its mixer asked for it.
const desktopBytes = readFileSync(desktopPath);
const desktop = new Int16Array(desktopBytes.buffer, desktopBytes.byteOffset,
  desktopBytes.byteLength / 2);
check(desktop.length / 2 === desktopEndFrames, "the desktop render runs to its end");
const browser = new Int16Array(desktop.length);
synth.play();
let endFrames = 0;
const cpuBefore = process.cpuUsage();
for (let frame = 0; frame < desktopEndFrames; frame += kBufferFrames) {
  browser.set(synth.render(kBufferFrames), 2 * frame);
  if (endFrames === 0 && synth.tick() >= lastTick) endFrames = frame + kBufferFrames;
}
const cpu = process.cpuUsage(cpuBefore);
const cpuMsPerSecond = (cpu.user + cpu.system) / 1000 / (desktopEndFrames / rateHz);
check(endFrames === desktopEndFrames,
  `its sequence reaches the end at frame ${endFrames}, the desktop's at ${desktopEndFrames}`);

function rms(samples, from = 0, to = samples.length) {
  let sum = 0;
  for (let i = from; i < to; ++i) sum += samples[i] * samples[i];
  return Math.sqrt(sum / Math.max(1, to - from));
}
const browserRms = rms(browser);
const desktopRms = rms(desktop);
check(browserRms > 300, `not silent: RMS ${browserRms.toFixed(0)} of 32767`);
// Sound all along: every tenth of the music has some.
for (let part = 0; part < 10; ++part) {
  const from = 2 * Math.floor((desktopEndFrames * part) / 10);
  const to = 2 * Math.floor((desktopEndFrames * (part + 1)) / 10);
  const partRms = rms(browser, from, to);
  if (partRms < 100) check(false, `the music's tenth ${part + 1} is silent (RMS ${partRms})`);
}
const loudness = browserRms / desktopRms;
check(loudness > 0.7 && loudness < 1.4,
  `about as loud as FluidSynth: RMS ${browserRms.toFixed(0)} against ${desktopRms.toFixed(0)}`);

// Energy in 10 ms windows, in dB, and where it rises: the notes' onsets.
function envelope(samples) {
  const out = [];
  for (let start = 0; start + kWindowFrames <= samples.length / 2; start += kWindowFrames) {
    let sum = 0;
    for (let i = 2 * start; i < 2 * (start + kWindowFrames); ++i) sum += samples[i] * samples[i];
    out.push(10 * Math.log10(sum / (2 * kWindowFrames) + 1));
  }
  return out;
}
function onsets(energy) {
  return energy.map((value, i) => (i === 0 ? 0 : Math.max(0, value - energy[i - 1])));
}
function correlation(a, b, lag) {
  let n = 0, sa = 0, sb = 0, sab = 0, saa = 0, sbb = 0;
  for (let i = 0; i < a.length; ++i) {
    const j = i + lag;
    if (j < 0 || j >= b.length) continue;
    n += 1; sa += a[i]; sb += b[j]; sab += a[i] * b[j]; saa += a[i] * a[i]; sbb += b[j] * b[j];
  }
  const cov = sab / n - (sa / n) * (sb / n);
  return cov / Math.sqrt((saa / n - (sa / n) ** 2) * (sbb / n - (sb / n) ** 2));
}
const desktopOnsets = onsets(envelope(desktop));
const browserOnsets = onsets(envelope(browser));
let bestLag = 0;
let best = -Infinity;
for (let lag = -20; lag <= 20; ++lag) {
  const c = correlation(desktopOnsets, browserOnsets, lag);
  if (c > best) [best, bestLag] = [c, lag];
}
const atZero = correlation(desktopOnsets, browserOnsets, 0);
const offBeat = correlation(desktopOnsets, browserOnsets, 5);
check(bestLag >= -1 && bestLag <= 1,
  `the onsets line up best ${bestLag * 10} ms apart (searched within 200 ms)`);
check(atZero > 0.8 && atZero > offBeat + 0.2,
  `onset correlation ${atZero.toFixed(3)} in step, ${offBeat.toFixed(3)} 50 ms apart`);

// The page's soundfont plays the same music, sample for sample.
if (subsetPath) {
  const page = new ZenSynth(arrayBufferOf(subsetPath), subsetPath);
  check(page.load(rateHz) && page.take(music), `the page's soundfont loads ${page.lastError}`);
  page.play();
  let differing = 0;
  let firstDifferent = -1;
  for (let frame = 0; frame < desktopEndFrames; frame += kBufferFrames) {
    const samples = page.render(kBufferFrames);
    for (let i = 0; i < samples.length; ++i) {
      if (samples[i] !== browser[2 * frame + i]) {
        if (firstDifferent < 0) firstDifferent = frame + Math.floor(i / 2);
        differing += 1;
      }
    }
  }
  check(differing === 0, `the page's soundfont renders the whole music as the whole font does` +
    (differing ? ` (${differing} samples differ, the first at frame ${firstDifferent})` : ""));
}

// Played again from the start, as the game does at the end: it sounds and moves on from 0.
synth.seek(0);
synth.play();
check(synth.tick() === 0, "from the start again, its tick is 0");
const again = synth.render(rateHz);
check(rms(again) > 300 && synth.tick() > 0, `it plays again (tick ${synth.tick()} after 1 s)`);

// A synthesizer that throws while it renders stops, silent, and says it stopped by itself,
// rather than throw into the game's audio callback.
synth.processor.process = () => {
  throw new Error("a fault inside the synthesizer");
};
const failed = synth.render(kBufferFrames);
check(failed.every((sample) => sample === 0) && synth.finished() &&
  synth.lastError === "a fault inside the synthesizer",
  "a fault while rendering gives silence and a stop by itself, with its reason");
synth.seek(0);
synth.play();
check(!synth.finished(), "played again, it has not stopped");

// Bytes that are no soundfont: the synthesizer does not start, and says why.
const notASoundfont = new ZenSynth(new Uint8Array(64).buffer, "empty.sf2");
check(!notASoundfont.load(rateHz) && notASoundfont.lastError.includes("empty.sf2"),
  `no soundfont, no synthesizer (${notASoundfont.lastError})`);

console.log(`measured: ${cpuMsPerSecond.toFixed(1)} ms of CPU per second of music at ${rateHz} Hz` +
  ` in buffers of ${kBufferFrames} frames; soundfont loaded in ${synth.loadMs.toFixed(0)} ms;` +
  ` loudness ${loudness.toFixed(2)} of FluidSynth's; onsets ${atZero.toFixed(3)}`);
exit(failures.length === 0 ? 0 : 1);
