#!/usr/bin/python3
"""Synthesises the two sound effects as 16-bit mono WAV files.

hit:    a short impact - filtered noise burst over a falling low thump.
pickup: a bright rising chime - four bell notes of a major arpeggio.

Everything is computed from the parameters below and a fixed-seed
generator, so the files come out byte-identical on every build.

usage: effects.py hit|pickup out.wav
"""
import math
import struct
import sys
import wave

RATE = 44100
PEAK_DBFS = -3.0
FADE_IN_S = 0.002
FADE_OUT_S = 0.02

HIT = {
    "seconds": 0.45,
    "seed": 0x5EED1,
    "noise_decay_s": 0.09,      # amplitude time constant of the burst
    "noise_cutoff_hz": (6000.0, 300.0),  # one-pole low-pass sweeps down
    "noise_gain": 0.75,
    "thump_hz": (140.0, 42.0),  # pitch falls exponentially
    "thump_glide_s": 0.08,
    "thump_decay_s": 0.13,
    "thump_gain": 1.0,
    "crackle_rate": 0.004,      # chance per sample of a short crackle
}

PICKUP = {
    "seconds": 0.3,
    "notes_hz": (1318.5, 1661.2, 1975.5, 2637.0),  # E6 G#6 B6 E7
    "step_s": 0.045,
    "decay_s": 0.07,
    "partials": ((1.0, 1.0), (2.0, 0.35), (3.01, 0.12)),  # ratio, gain
    "shimmer_hz": 7.0,
}


class Lcg:
    """A small linear congruential generator: the same numbers everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def uniform(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def hit(p):
    rng = Lcg(p["seed"])
    n = int(p["seconds"] * RATE)
    out = []
    low = 0.0
    phase = 0.0
    crackle = 0
    f0, f1 = p["noise_cutoff_hz"]
    t0, t1 = p["thump_hz"]
    for i in range(n):
        t = i / RATE
        cutoff = f1 + (f0 - f1) * math.exp(-t / 0.05)
        a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        noise = rng.uniform()
        if crackle == 0 and rng.uniform() < 2.0 * p["crackle_rate"] - 1.0:
            crackle = 60
        if crackle:
            noise *= 2.5
            crackle -= 1
        low += a * (noise - low)
        burst = low * math.exp(-t / p["noise_decay_s"]) * p["noise_gain"]
        freq = t1 + (t0 - t1) * math.exp(-t / p["thump_glide_s"])
        phase += 2.0 * math.pi * freq / RATE
        thump = math.sin(phase) * math.exp(-t / p["thump_decay_s"]) * p["thump_gain"]
        out.append(burst + thump)
    return out


def pickup(p):
    n = int(p["seconds"] * RATE)
    out = [0.0] * n
    for k, f in enumerate(p["notes_hz"]):
        start = int(k * p["step_s"] * RATE)
        for i in range(start, n):
            t = (i - start) / RATE
            env = math.exp(-t / p["decay_s"]) * min(1.0, t / 0.003)
            wobble = 1.0 + 0.002 * math.sin(2.0 * math.pi * p["shimmer_hz"] * t)
            v = sum(g * math.sin(2.0 * math.pi * f * r * wobble * t)
                    for r, g in p["partials"])
            out[i] += v * env * (0.8 + 0.1 * k)
    return out


def finish(samples):
    """Fades both ends and scales the peak to PEAK_DBFS."""
    n = len(samples)
    fade_in = int(FADE_IN_S * RATE)
    fade_out = int(FADE_OUT_S * RATE)
    for i in range(fade_in):
        samples[i] *= i / fade_in
    for i in range(fade_out):
        samples[n - 1 - i] *= i / fade_out
    peak = max(abs(v) for v in samples)
    scale = 32767 * 10 ** (PEAK_DBFS / 20) / peak
    return [int(round(v * scale)) for v in samples]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(samples)}h", *samples))


def main():
    kind, path = sys.argv[1:3]
    makers = {"hit": (hit, HIT), "pickup": (pickup, PICKUP)}
    make, params = makers[kind]
    write(path, finish(make(params)))


if __name__ == "__main__":
    main()
