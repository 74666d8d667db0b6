#!/usr/bin/python3
"""The game's music, written out as a Standard MIDI File (format 1, GM).

A minor, 120 bpm, 4/4, 40 bars (80 s). Form A A' B B' A'': the last bar
is the dominant (E) with a drum fill, so the end leads straight back into
the first bar when the game loops the file.

usage: zennovar.py out.mid
"""
import struct
import sys

PPQ = 480
BPM = 120
BAR = 4 * PPQ

# ---------------------------------------------------------------- harmony
CHORDS = {  # name: (root, intervals)
    "Am": (9, (0, 3, 7)), "Dm": (2, (0, 3, 7)), "Em": (4, (0, 3, 7)),
    "F": (5, (0, 4, 7)), "C": (0, (0, 4, 7)), "G": (7, (0, 4, 7)),
    "E": (4, (0, 4, 7)), "E7": (4, (0, 4, 7, 10)),
}
PROGRESSION = {
    "A": "Am F C G Am F Dm E",
    "B": "F G Em Am Dm G C E7",
}
# section, energy (1 quiet .. 3 full), lead on?
FORM = [("A", 1, False), ("A", 2, True), ("B", 2, True), ("B", 3, True),
        ("A", 3, True)]

# ----------------------------------------------------------------- melody
# note:beats, bars separated by |, r is a rest
LEAD = {
    "A": """E5:1 A5:1 G5:.5 E5:.5 C5:1 | F5:1.5 E5:.5 C5:1 A4:1 |
            G4:1 C5:1 E5:1 G5:1 | D5:3 B4:1 |
            E5:1 A5:1 B5:.5 C6:.5 B5:1 | A5:1.5 G5:.5 F5:1 C5:1 |
            D5:1 F5:1 A5:1 F5:1 | G#5:2 B5:1 E5:1""",
    "B": """C6:2 A5:1 F5:1 | D6:2 B5:1 G5:1 |
            E6:1.5 D6:.5 B5:1 G5:1 | A5:3 r:1 |
            F5:1 A5:1 D6:1 C6:1 | B5:1.5 A5:.5 G5:1 D5:1 |
            E5:1 G5:1 C6:1 E6:1 | D6:1 B5:1 G#5:1 E5:1""",
}
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# ------------------------------------------------------------ instruments
# channel, GM program (0-based), volume, pan
LEAD_CH, ARP_CH, PAD_CH, BASS_CH, DRUM_CH = 0, 1, 2, 3, 9
SETUP = [
    ("Lead", LEAD_CH, 80, 104, 70),    # square lead
    ("Arpeggio", ARP_CH, 81, 100, 40),  # sawtooth lead, under the tune
    ("Pad", PAD_CH, 89, 88, 64),       # warm pad
    ("Bass", BASS_CH, 38, 100, 64),    # synth bass 1
    ("Drums", DRUM_CH, 0, 96, 64),
]
KICK, SNARE, HAT, OPEN_HAT, CRASH = 36, 38, 42, 46, 49

BASS_STEPS = (0, 0, 12, 0, 0, 12, 0, 7)            # eighths, over the root
ARP_STEPS = (0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 4, 3, 2, 1)  # sixteenths


def parse_note(name):
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


def in_range(pc, low):
    """The pitch of pitch class pc at or just above low."""
    return low + (pc - low) % 12


class Song:
    def __init__(self):
        self.notes = {ch: [] for _, ch, *_ in SETUP}  # (start, length, key, vel)

    def add(self, ch, start, length, key, vel):
        self.notes[ch].append((start, length, key, vel))

    def chord_bar(self, bar, chord, energy, last):
        root, ivs = CHORDS[chord]
        t = bar * BAR
        # pad: close voicing above G3
        for iv in ivs:
            self.add(PAD_CH, t, BAR, in_range((root + iv) % 12, 55), 52 + 6 * energy)
        # bass: driving eighths, the root placed between C2 and B2
        low = in_range(root, 36)
        for i, step in enumerate(BASS_STEPS):
            vel = (92 if i % 2 == 0 else 74) + 6 * (energy - 1)
            self.add(BASS_CH, t + i * PPQ // 2, PPQ // 2 - 30, low + step, vel)
        # arpeggio: chord tones from C4 up, sixteenths
        tones = sorted(in_range((root + iv) % 12, 60) for iv in ivs[:3])
        tones += [tones[0] + 12, tones[1] + 12]
        for i, step in enumerate(ARP_STEPS):
            vel = 84 if i % 4 == 0 else 68
            self.add(ARP_CH, t + i * PPQ // 4, PPQ // 8, tones[step], vel)
        self.drums_bar(t, energy, last)

    def drums_bar(self, t, energy, last):
        q, e, s = PPQ, PPQ // 2, PPQ // 4

        def hit(offset, key, vel):
            self.add(DRUM_CH, t + offset, s // 2, key, vel)

        for beat in (0, 2):
            hit(beat * q, KICK, 110)
        if energy >= 3:
            hit(q + e, KICK, 90)
        if energy >= 2:
            for beat in (1, 3):
                if not (last and beat == 3):
                    hit(beat * q, SNARE, 100)
        for i in range(8):
            if energy >= 2 and i == 7:
                hit(i * e, OPEN_HAT, 70)
            else:
                hit(i * e, HAT, 78 if i % 2 == 0 else 56)
        if energy >= 3:
            for i in range(1, 16, 2):
                hit(i * s, HAT, 40)
        if last:  # fill into the next section (and, at the end, the loop)
            for i in range(4):
                hit(3 * q + i * s, SNARE, 70 + 12 * i)

    def lead_section(self, bar, text):
        t = bar * BAR
        for token in text.replace("|", " ").split():
            name, beats = token.split(":")
            length = round(float(beats) * PPQ)
            if name != "r":
                accent = 96 if (t % PPQ) == 0 else 84
                self.add(LEAD_CH, t, length - 20, parse_note(name), accent)
            t += length
        assert t == (bar + 8) * BAR, "lead section must fill eight bars"


def compose():
    song = Song()
    bar = 0
    for section, energy, lead in FORM:
        chords = PROGRESSION[section].split()
        for i, chord in enumerate(chords):
            if i == 0:
                song.add(DRUM_CH, bar * BAR, PPQ // 4, CRASH, 96)
            song.chord_bar(bar + i, chord, energy, i == len(chords) - 1)
        if lead:
            song.lead_section(bar, LEAD[section])
        bar += len(chords)
    return song, bar


# ------------------------------------------------------------- SMF writer
def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track(events, end):
    """events: (tick, order, bytes); order puts note-offs before note-ons."""
    data = bytearray()
    now = 0
    for tick, _, msg in sorted(events, key=lambda ev: (ev[0], ev[1])):
        data += vlq(tick - now) + msg
        now = tick
    data += vlq(end - now) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def meta_name(name):
    raw = name.encode("ascii")
    return b"\xff\x03" + vlq(len(raw)) + raw


def write(path):
    song, bars = compose()
    end = bars * BAR
    tempo = 60_000_000 // BPM
    conductor = [
        (0, 0, meta_name("Zennovar")),
        (0, 1, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, 2, b"\xff\x58\x04\x04\x02\x18\x08"),   # 4/4
        (0, 3, b"\xff\x59\x02\x00\x01"),           # A minor
    ]
    chunks = [track(conductor, end)]
    for name, ch, program, volume, pan in SETUP:
        events = [(0, 0, meta_name(name)),
                  (0, 1, bytes([0xB0 | ch, 7, volume])),
                  (0, 2, bytes([0xB0 | ch, 10, pan])),
                  (0, 3, bytes([0xB0 | ch, 91, 40 if ch != BASS_CH else 10])),
                  (0, 4, bytes([0xC0 | ch, program]))]
        for start, length, key, vel in song.notes[ch]:
            assert 0 < length and start + length <= end
            events.append((start, 6, bytes([0x90 | ch, key, vel])))
            events.append((start + length, 5, bytes([0x80 | ch, key, 0])))
        chunks.append(track(events, end))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


if __name__ == "__main__":
    write(sys.argv[1])
