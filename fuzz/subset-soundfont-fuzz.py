#!/usr/bin/env python3
"""The fuzz harness of the page's soundfont maker (packaging/web/subset-soundfont.py), which
reads a MIDI file and Debian's soundfont as outside bytes.

Each input is given to both of its readers. The MIDI reader either finds the notes or refuses
the file with its reason; the soundfont reader either reads the font, whose subset for every
note of every preset it names is then read back and cut again to the same bytes, or refuses it
with its reason. Anything else (another exception, a subset it cannot read back) is a fault.

    subset-soundfont-fuzz.py replay [PATH...]        the files and folders named, the seeds,
                                                     and a fixed run of mutations of the seeds
    subset-soundfont-fuzz.py run SECONDS FAULTS_DIR  random mutations for SECONDS; each input
                                                     that faults is written into FAULTS_DIR

The seeds are the game's music and a small soundfont made here (a preset with a global zone and
two key ranges, a stereo pair, a drum kit).
"""

import importlib.util
import pathlib
import random
import struct
import sys
import time
import traceback

ROOT = pathlib.Path(__file__).resolve().parent.parent
_spec = importlib.util.spec_from_file_location(
    "subset_soundfont", ROOT / "packaging/web/subset-soundfont.py")
subset_soundfont = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(subset_soundfont)
SubsetError = subset_soundfont.SubsetError
REPLAYED_MUTATIONS = 4000


def seed_font():
    """A small soundfont of two presets, two instruments and three samples."""
    chunk = subset_soundfont._chunk
    def records(layout, rows):
        return b"".join(struct.pack(layout, *row) for row in rows)
    name = lambda text: text.encode().ljust(20, b"\0")
    key_range = lambda low, high: (43, low | high << 8)
    phdr = [(name("Lead"), 80, 0, 0, 0, 0, 0), (name("Kit"), 0, 128, 3, 0, 0, 0),
            (name("EOP"), 0, 0, 4, 0, 0, 0)]
    pgen = [(48, 100), key_range(0, 63), (41, 0), key_range(64, 127), (41, 0), (41, 1), (0, 0)]
    pbag = [(0, 0), (1, 1), (3, 1), (5, 1), (6, 1)]
    pmod = [(0x0502, 48, 960, 0, 0), (0, 0, 0, 0, 0)]
    inst = [(name("Saw"), 0), (name("Drum"), 2), (name("EOI"), 3)]
    igen = [key_range(0, 59), (53, 0), key_range(60, 127), (53, 1), (54, 1), (53, 2), (0, 0)]
    ibag = [(0, 0), (2, 0), (4, 1), (6, 1)]
    imod = [(0x0081, 8, 1200, 0, 0), (0, 0, 0, 0, 0)]
    shdr = [(name("SawR"), 0, 100, 10, 90, 44100, 60, 0, 1, 2),
            (name("SawL"), 146, 246, 156, 236, 44100, 60, 0, 0, 4),
            (name("Hit"), 292, 392, 292, 392, 22050, 36, -3, 0, 1),
            (name("EOS"), 0, 0, 0, 0, 0, 0, 0, 0, 0)]
    smpl = b"".join(struct.pack("<h", (i * 397) % 20000 - 10000) for i in range(438))
    pdta = b"".join(chunk(kind, records(layout, rows)) for kind, layout, rows in (
        (b"phdr", "<20sHHHIII", phdr), (b"pbag", "<HH", pbag), (b"pmod", "<HHhHH", pmod),
        (b"pgen", "<HH", pgen), (b"inst", "<20sH", inst), (b"ibag", "<HH", ibag),
        (b"imod", "<HHhHH", imod), (b"igen", "<HH", igen),
        (b"shdr", "<20sIIIIIBbHH", shdr)))
    info = chunk(b"ifil", struct.pack("<HH", 2, 1)) + chunk(b"INAM", b"Seed\0\0")
    return chunk(b"RIFF", b"sfbk" + chunk(b"LIST", b"INFO" + info)
                 + chunk(b"LIST", b"sdta" + chunk(b"smpl", smpl)) + chunk(b"LIST", b"pdta" + pdta))


def seeds():
    return [seed_font(), (ROOT / "data/zennovar.dat").read_bytes()]


def exercise(data):
    """Raises on a fault; a refusal with a reason is no fault."""
    try:
        subset_soundfont.played_notes(data)
    except SubsetError:
        pass
    try:
        font = subset_soundfont.read_soundfont(data)
    except SubsetError:
        return
    notes = {(header[2], header[1]): set(range(128)) for header in font["phdr"][:-1]}
    try:
        out, _ = subset_soundfont.subset(font, notes)
    except SubsetError:
        return
    again, _ = subset_soundfont.subset(subset_soundfont.read_soundfont(out), notes)
    if again != out:
        raise AssertionError("the subset cut again is not the same bytes")


INTERESTING = (0, 1, 2, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF)


def mutate(data, rng):
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        choice = rng.randrange(6)
        at = rng.randrange(len(data)) if data else 0
        if choice == 0 and data:
            data[at] ^= 1 << rng.randrange(8)
        elif choice == 1 and data:
            data[at] = rng.randrange(256)
        elif choice == 2 and len(data) >= at + 4:
            size = rng.choice((1, 2, 4))
            value = rng.choice(INTERESTING) & ((1 << (8 * size)) - 1)
            data[at:at + size] = value.to_bytes(size, "little" if rng.random() < 0.7 else "big")
        elif choice == 3:
            del data[at:at + rng.randint(1, 64)]
        elif choice == 4:
            data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 16)))
        else:
            data = data[:at]
    # Often the file's own length mended, so that the change reaches the chunks inside.
    if data[:4] == b"RIFF" and rng.random() < 0.5:
        data[4:8] = struct.pack("<I", max(0, len(data) - 8))
    return bytes(data)


def fault_of(data):
    try:
        exercise(data)
    except Exception:  # pylint: disable=broad-except
        return traceback.format_exc()
    return None


def replay(paths):
    inputs = []
    for path in map(pathlib.Path, paths):
        inputs += sorted(p for p in path.iterdir() if p.is_file()) if path.is_dir() else [path]
    faults = 0
    for path in inputs:
        fault = fault_of(path.read_bytes())
        if fault:
            faults += 1
            print(f"FAULT on {path}:\n{fault}")
    rng = random.Random(20270103)
    corpus = seeds()
    for seed in corpus:
        fault = fault_of(seed)
        if fault:
            faults += 1
            print(f"FAULT on a seed:\n{fault}")
    for number in range(REPLAYED_MUTATIONS):
        data = mutate(rng.choice(corpus), rng)
        fault = fault_of(data)
        if fault:
            faults += 1
            print(f"FAULT on mutation {number}:\n{fault}")
    print(f"replayed {len(inputs)} files, {len(corpus)} seeds and {REPLAYED_MUTATIONS} mutations:"
          f" {faults} faults")
    return 1 if faults else 0


def run(seconds, faults_dir):
    rng = random.Random()
    corpus = seeds()
    deadline = time.monotonic() + seconds
    executions = 0
    faults = 0
    while time.monotonic() < deadline:
        data = mutate(rng.choice(corpus), rng)
        executions += 1
        fault = fault_of(data)
        if fault:
            faults += 1
            faults_dir.mkdir(parents=True, exist_ok=True)
            name = f"crash-{executions:08d}-{len(data)}"
            (faults_dir / name).write_bytes(data)
            print(f"FAULT, written to {faults_dir / name}:\n{fault}")
        elif rng.random() < 0.01 and len(corpus) < 200:
            corpus.append(data)
    print(f"stat::number_of_executed_units: {executions}")
    print(f"faults: {faults}, corpus {len(corpus)}")
    return 1 if faults else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "replay":
        return replay(argv[2:])
    if len(argv) == 4 and argv[1] == "run" and argv[2].isdigit():
        return run(int(argv[2]), pathlib.Path(argv[3]))
    print("usage: subset-soundfont-fuzz.py replay [PATH...] | run SECONDS FAULTS_DIR",
          file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
