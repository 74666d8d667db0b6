// The measures the browser test takes of pictures and sound: how far a box of one picture is
// from the same box of another, a PCM wave file read, and how well a sound is found in a
// recording.
import fs from 'node:fs';

// Over the box {left, top, width, height} of two RGBA pictures: the mean difference of a
// channel (0 to 255) and the share of pixels with a channel off by more than `far`.
export function regionDifference(a, b, box, far = 48) {
  let sum = 0;
  let farCount = 0;
  for (let y = box.top; y < box.top + box.height; ++y) {
    for (let x = box.left; x < box.left + box.width; ++x) {
      const i = (y * a.width + x) * 4;
      const j = (y * b.width + x) * 4;
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(a.rgba[i + c] - b.rgba[j + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > far) farCount++;
    }
  }
  const pixels = box.width * box.height;
  return { mean: sum / (3 * pixels), farShare: farCount / pixels, far };
}

// A 16-bit PCM RIFF wave: its rate and its first channel as numbers from -1 to 1.
export function readWave(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE') {
    throw new Error(`${file}: not a RIFF wave`);
  }
  let format = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    const body = bytes.subarray(at + 8, Math.min(bytes.length, at + 8 + size));
    if (id === 'fmt ') {
      format = { tag: body.readUInt16LE(0), channels: body.readUInt16LE(2), rate: body.readUInt32LE(4), bits: body.readUInt16LE(14) };
    } else if (id === 'data' && format) {
      if (format.tag !== 1 || format.bits !== 16) throw new Error(`${file}: not 16-bit PCM`);
      const frames = Math.floor(body.length / (2 * format.channels));
      const samples = new Float32Array(frames);
      for (let i = 0; i < frames; ++i) samples[i] = body.readInt16LE(i * 2 * format.channels) / 32768;
      return { rate: format.rate, samples };
    }
    at += 8 + size + (size & 1);
  }
  throw new Error(`${file}: no format or no samples`);
}

// Samples taken down to about 11 kHz by averaging, which is what the likeness is measured on:
// the sounds looked for are low (the hit's is about 340 Hz) and a tenth of the work remains.
function reduce(samples, factor) {
  const out = new Float32Array(Math.floor(samples.length / factor));
  for (let i = 0; i < out.length; ++i) {
    let sum = 0;
    for (let k = 0; k < factor; ++k) sum += samples[i * factor + k];
    out[i] = sum / factor;
  }
  return out;
}

// Where in `recording` (at `rate`) the wave is most alike, and how alike: the best normalised
// cross-correlation, 1 for the wave itself at any loudness, near 0 for an unrelated sound.
export function bestMatch(recording, rate, wave) {
  const factor = Math.max(1, Math.round(rate / 11025));
  // The wave at the recording's rate, by linear interpolation, then both reduced alike.
  const length = Math.floor(wave.samples.length * rate / wave.rate);
  const resampled = new Float32Array(length);
  for (let i = 0; i < length; ++i) {
    const at = i * wave.rate / rate;
    const k = Math.floor(at);
    const next = wave.samples[Math.min(k + 1, wave.samples.length - 1)];
    resampled[i] = wave.samples[k] + (next - wave.samples[k]) * (at - k);
  }
  const reference = reduce(resampled, factor);
  const signal = reduce(recording, factor);
  const n = reference.length;
  if (signal.length < n || n === 0) return { score: 0, at: 0 };
  let referenceEnergy = 0;
  for (const v of reference) referenceEnergy += v * v;
  let windowEnergy = 0;
  for (let i = 0; i < n; ++i) windowEnergy += signal[i] * signal[i];
  let best = { score: 0, at: 0 };
  for (let lag = 0; lag + n <= signal.length; ++lag) {
    if (lag > 0) {
      windowEnergy += signal[lag + n - 1] ** 2 - signal[lag - 1] ** 2;
    }
    if (windowEnergy <= 1e-9) continue;
    let dot = 0;
    for (let i = 0; i < n; ++i) dot += signal[lag + i] * reference[i];
    const score = dot / Math.sqrt(windowEnergy * referenceEnergy);
    if (score > best.score) best = { score, at: lag * factor };
  }
  return best;
}
