// Runs synth-bridge.js (the WebAssembly program) with the page's synthesizer made first, as
// the page makes it: zen-synth.js given the soundfont's bytes before the game starts.
//
//   node synth-bridge.mjs SYNTH-BRIDGE.js SOUNDFONT.sf2 MUSIC.mid
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { argv } from "node:process";

// zen-synth.js where its node_modules are (packaging/web/node-modules.sh).
const { ZenSynth } = await import(process.env.ZEN_SYNTH_JS);
const [program, soundfont, music] = argv.slice(2);
const bytes = readFileSync(soundfont);
globalThis.zenSynth = new ZenSynth(
  bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), "TimGM6mb.sf2");
// The program's own arguments, as Emscripten reads them under node.
process.argv = [process.argv[0], program, music];
createRequire(import.meta.url)(program);
