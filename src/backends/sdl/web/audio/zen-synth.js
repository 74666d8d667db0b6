// The browser game's music synthesizer: spessasynth_core playing the game's MIDI file from the
// General MIDI soundfont, rendered on demand into the samples the game's mixer asks for. The
// game's C++ side (SpessaSynthMusic) calls the one instance at globalThis.zenSynth
// synchronously, from the mixer's music hook, which Emscripten's SDL audio runs on the page's
// own thread; so nothing here waits: the soundfont's bytes are fetched before the game starts
// (prepareZenSynth, or takeSoundfont in the page), and load() only parses them.
//
// The sequence advances on the frames rendered, as the game's channel expects of any
// synthesizer: its place is kept here in seconds, counted on while it plays, also past the last
// note (the channel takes the end at the file's last event, its end of track included).
import {
  BasicMIDI,
  SoundBankLoader,
  SpessaLog,
  SpessaSynthProcessor,
  SpessaSynthSequencer,
} from "spessasynth_core";

// spessasynth_core renders at most this many frames at a time, its sequencer stepped before
// each: its events then fall within 3 ms of their time.
const kQuantumFrames = 128;
// From the synthesizer's float samples to 16-bit ones, loud as FluidSynth plays the same notes
// at the game's gain (measured on the game's music: the RMS of the two renders).
const kGain = 32767 * 1.33;

export class ZenSynth {
  // soundfont: the bytes of an SF2 file (an ArrayBuffer), parsed here, before the game starts,
  // which is most of the soundfont's load; name: where it came from, for the record.
  constructor(soundfont, name) {
    this.soundfontName = name;
    this.lastError = "";
    const started = performance.now();
    this.soundBank = null;
    try {
      SpessaLog.infoEnabled = false;
      SpessaLog.groupEnabled = false;
      this.soundBank = SoundBankLoader.fromArrayBuffer(soundfont);
    } catch (error) {
      this.lastError = `the soundfont ${name} does not load: ${messageOf(error)}`;
    }
    this.parseMs = performance.now() - started;
    this.loadMs = 0;
    this.failed = false;
    this.processor = null;
    this.sequencer = null;
    this.midi = null;
    this.playing = false;
    this.atSeconds = 0;
    this.rateHz = 0;
    this.left = new Float32Array(kQuantumFrames);
    this.right = new Float32Array(kQuantumFrames);
    this.out = new Int16Array(0);
  }

  // Makes the synthesizer at the mixer's rate with the soundfont; false, with the reason in
  // lastError, when it cannot. loadMs: the whole load, the parse included.
  load(rateHz) {
    if (!this.soundBank) return false;
    const started = performance.now();
    try {
      this.processor = new SpessaSynthProcessor(rateHz, {
        effectsEnabled: false,
        eventsEnabled: false,
      });
      this.processor.soundBankManager.addSoundBank(this.soundBank, "main");
      this.sequencer = new SpessaSynthSequencer(this.processor);
      // The game's channel loops the music itself, from its own end; and the music's time counts
      // from its very start, not from its first note.
      this.sequencer.loopCount = 0;
      this.sequencer.skipToFirstNoteOn = false;
      this.sequencer.preload = true;
    } catch (error) {
      this.processor = null;
      this.lastError = messageOf(error);
      return false;
    }
    this.rateHz = rateHz;
    this.loadMs = this.parseMs + performance.now() - started;
    this.lastError = "";
    return true;
  }

  // Takes a MIDI file's bytes (a Uint8Array) as the one sequence, stopped at its start.
  take(bytes) {
    let midi;
    try {
      const copy = bytes.slice().buffer;
      midi = BasicMIDI.fromArrayBuffer(copy);
      midi.midiTicksToSeconds(0);  // throws on a file without a tempo map it can use
    } catch (error) {
      this.lastError = messageOf(error);
      return false;
    }
    this.drop();
    this.lastError = "";
    this.midi = midi;
    this.sequencer.loadNewSongList([midi]);
    this.sequencer.pause();
    this.seek(0);
    return true;
  }

  drop() {
    if (this.midi) this.sequencer.pause();
    this.processor.stopAllChannels(true);
    this.midi = null;
    this.playing = false;
    this.failed = false;
    this.atSeconds = 0;
  }

  seek(tick) {
    this.atSeconds = this.midi.midiTicksToSeconds(tick);
    this.placeSequencer();
  }

  play() {
    if (this.playing) return;
    this.playing = true;
    this.failed = false;
    this.placeSequencer();
  }

  halt() {
    this.playing = false;
    this.sequencer.pause();
    this.releaseNotes();
  }

  releaseNotes() {
    this.processor.stopAllChannels(false);
  }

  tick() {
    return this.midi ? this.midi.secondsToMIDITicks(this.atSeconds) : 0;
  }

  // Whether the sequence stopped by itself: the whole file was read when it was taken, so only
  // when the synthesizer failed while it rendered (the channel then says so once).
  finished() {
    return this.failed;
  }

  sounding() {
    return this.processor.voiceCount > 0;
  }

  // 16-bit stereo, interleaved, that many frames: a view of a buffer of its own, valid until
  // the next call.
  render(frames) {
    if (this.out.length < 2 * frames) this.out = new Int16Array(2 * frames);
    const out = this.out.subarray(0, 2 * frames);
    try {
      this.renderInto(out, frames);
    } catch (error) {
      // Thrown into the game's audio callback it would end the page's sound for good: the
      // sequence stops here instead, silent, and the channel takes it as refused.
      out.fill(0);
      this.lastError = messageOf(error);
      this.failed = true;
      this.playing = false;
      try {
        this.processor.stopAllChannels(true);
      } catch {
        // Nothing more to silence.
      }
    }
    return out;
  }

  renderInto(out, frames) {
    for (let done = 0; done < frames; done += kQuantumFrames) {
      const count = Math.min(kQuantumFrames, frames - done);
      if (this.playing) this.sequencer.processTick();
      this.left.fill(0);
      this.right.fill(0);
      this.processor.process(this.left, this.right, 0, count);
      for (let i = 0; i < count; ++i) {
        out[2 * (done + i)] = toSample(this.left[i]);
        out[2 * (done + i) + 1] = toSample(this.right[i]);
      }
    }
    if (this.playing) this.atSeconds += frames / this.rateHz;
  }

  // Puts spessasynth's own sequencer where the sequence stands, running if it plays and has
  // notes left; past its last note it stays paused while the place counts on.
  placeSequencer() {
    if (!this.midi) return;
    const beforeLastNote = this.atSeconds < this.sequencer.duration;
    if (!this.sequencer.paused) this.sequencer.pause();
    if (beforeLastNote) this.sequencer.currentTime = this.atSeconds;
    if (this.playing && beforeLastNote) this.sequencer.play();
  }
}

function messageOf(error) {
  return String(error && error.message ? error.message : error);
}

function toSample(value) {
  const scaled = Math.round(value * kGain);
  return scaled > 32767 ? 32767 : scaled < -32768 ? -32768 : scaled;
}

// Fetches the soundfont (its URL within the site) and makes the page's one synthesizer, for
// the game to load once its mixer is open. Call before the game starts.
export async function prepareZenSynth(soundfontUrl) {
  const response = await fetch(soundfontUrl);
  if (!response.ok) throw new Error(`${soundfontUrl}: ${response.status} ${response.statusText}`);
  globalThis.zenSynth = new ZenSynth(await response.arrayBuffer(), soundfontUrl);
  return globalThis.zenSynth;
}

// In the page: page.js hands over the soundfont's bytes, which start.js fetched while the start
// screen showed, before the first game starts; the one synthesizer is made of them then and kept
// for every later game.
export function takeSoundfont(soundfont, name) {
  if (!globalThis.zenSynth) globalThis.zenSynth = new ZenSynth(soundfont, name);
  return globalThis.zenSynth;
}
