// The browser synthesizer's cost under node: the game's music rendered whole through
// zen-synth.js in the mixer's buffers, as the page's audio callback asks for it. Prints the CPU
// time of the render per second of music.
//
//   ZEN_SYNTH_JS=.../zen-synth.js node web-synth.mjs MUSIC.mid SOUNDFONT.sf2 RATE_HZ BUFFER_FRAMES
import { readFileSync } from "node:fs";
import { argv } from "node:process";

const { ZenSynth } = await import(process.env.ZEN_SYNTH_JS);
const [music, soundfont, rateArg, bufferArg] = argv.slice(2);
const rateHz = Number(rateArg);
const bufferFrames = Number(bufferArg);
const bytes = readFileSync(soundfont);
const synth = new ZenSynth(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
  soundfont);
if (!synth.load(rateHz) || !synth.take(new Uint8Array(readFileSync(music)))) {
  console.error(`web-synth: ${synth.lastError}`);
  process.exit(1);
}
const midi = synth.midi;
const lastTick = Math.max(...midi.tracks.map((track) => track.events.at(-1)?.ticks ?? 0));
synth.play();
const before = process.cpuUsage();
const wallBefore = performance.now();
let frames = 0;
while (synth.tick() < lastTick) {
  synth.render(bufferFrames);
  frames += bufferFrames;
}
const cpu = process.cpuUsage(before);
const seconds = frames / rateHz;
const cpuMs = (cpu.user + cpu.system) / 1000;
console.log(`music_s ${seconds.toFixed(1)} cpu_ms ${cpuMs.toFixed(0)} ` +
  `cpu_ms_per_music_s ${(cpuMs / seconds).toFixed(1)} wall_ms ${(performance.now() - wallBefore).toFixed(0)} ` +
  `load_ms ${synth.loadMs.toFixed(0)}`);
