#!/usr/bin/env python3
"""Makes the page's soundfont: of a General MIDI SoundFont 2 file, only what a MIDI file plays.

    subset-soundfont.py MUSIC.mid SOURCE.sf2 OUT.sf2

The MIDI file is read for the notes it sounds, each with the bank and program its channel has
at that moment (channel 10 plays bank 128, the drum kits). Of the soundfont only those presets
are kept, of each only the zones whose key ranges hold a note it plays, the instruments those
zones name (again only their zones that can sound), and the samples those name; every zone's
generators and modulators, and every sample's data and loop, are copied as they are, so that a
synthesizer renders the music from the subset exactly as from the whole font. The INFO list is
kept, with a comment saying what was left out.

Both files are read as outside bytes: anything malformed ends the run with one line saying why
(exit 1), never a traceback.
"""

import struct
import sys

DRUM_CHANNEL = 9
DRUM_BANK = 128
# Generators (SoundFont 2.04, 8.1.2).
GEN_KEY_RANGE = 43
GEN_INSTRUMENT = 41
GEN_SAMPLE_ID = 53
# A sample's data is followed by at least this many zero samples (SoundFont 2.04, 7.10).
SAMPLE_PAD = 46
ROM_SAMPLE = 0x8000
STEREO_LINKED = (2, 4, 8)  # right, left, linked


class SubsetError(Exception):
    """A file this script cannot take, and why."""


def _need(condition, why):
    if not condition:
        raise SubsetError(why)


# ---- MIDI ----------------------------------------------------------------------------------

def _read_varlen(data, pos, end):
    value = 0
    for _ in range(4):
        _need(pos < end, "a MIDI track ends inside a number")
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos
    raise SubsetError("a MIDI number runs over four bytes")


def _track_events(data, pos, end):
    """Yields (tick, status, data bytes) of a track's channel messages, in order."""
    tick = 0
    running = None
    while pos < end:
        delta, pos = _read_varlen(data, pos, end)
        tick += delta
        _need(pos < end, "a MIDI track ends after a delta time")
        status = data[pos]
        if status == 0xFF:
            _need(pos + 1 < end, "a MIDI track ends inside a meta event")
            kind = data[pos + 1]
            length, pos = _read_varlen(data, pos + 2, end)
            pos += length
            _need(pos <= end, "a MIDI meta event runs past its track")
            running = None
            if kind == 0x2F:
                return
            continue
        if status in (0xF0, 0xF7):
            length, pos = _read_varlen(data, pos + 1, end)
            pos += length
            _need(pos <= end, "a MIDI system exclusive message runs past its track")
            running = None
            continue
        _need(status < 0xF0, "a MIDI track holds a system message a file may not")
        if status & 0x80:
            running = status
            pos += 1
        else:
            _need(running is not None, "a MIDI data byte without a status")
            status = running
        size = 1 if status >> 4 in (0xC, 0xD) else 2
        _need(pos + size <= end, "a MIDI track ends inside a message")
        values = data[pos:pos + size]
        _need(all(value < 0x80 for value in values), "a MIDI message's data byte is over 127")
        pos += size
        yield tick, status, values


def played_notes(data):
    """{(bank, program): set of keys} of every note the MIDI file sounds."""
    _need(data[:4] == b"MThd" and len(data) >= 14, "not a MIDI file (no MThd header)")
    header_length, _format, tracks, division = struct.unpack(">IHHH", data[4:14])
    _need(header_length >= 6, "a MIDI header shorter than six bytes")
    _need(division != 0, "a MIDI file with no time division")
    pos = 8 + header_length
    events = []
    track = 0
    while pos + 8 <= len(data):
        kind = data[pos:pos + 4]
        (length,) = struct.unpack(">I", data[pos + 4:pos + 8])
        start = pos + 8
        end = start + length
        _need(end <= len(data), "a MIDI chunk runs past the file's end")
        if kind == b"MTrk":
            for order, (tick, status, values) in enumerate(_track_events(data, start, end)):
                # At the same tick a channel's setting comes before its notes.
                setting = 0 if status >> 4 in (0xB, 0xC) else 1
                events.append((tick, setting, track, order, status, values))
            track += 1
        pos = end
    _need(track > 0, "a MIDI file with no track")
    _need(track >= tracks, f"a MIDI file with {track} of the {tracks} tracks its header names")
    events.sort(key=lambda event: event[:4])
    program = [0] * 16
    bank = [0] * 16
    notes = {}
    for _tick, _setting, _track, _order, status, values in events:
        channel = status & 0x0F
        kind = status >> 4
        if kind == 0xB and values[0] == 0:
            bank[channel] = values[1]
        elif kind == 0xC:
            program[channel] = values[0]
        elif kind == 0x9 and values[1] > 0:
            preset = (DRUM_BANK if channel == DRUM_CHANNEL else bank[channel], program[channel])
            notes.setdefault(preset, set()).add(values[0])
    _need(notes, "a MIDI file that plays no note")
    return notes


# ---- SoundFont 2 ---------------------------------------------------------------------------

PDTA = (  # (chunk, record format, record size)
    (b"phdr", "<20sHHHIII", 38),
    (b"pbag", "<HH", 4),
    (b"pmod", "<HHhHH", 10),
    (b"pgen", "<HH", 4),
    (b"inst", "<20sH", 22),
    (b"ibag", "<HH", 4),
    (b"imod", "<HHhHH", 10),
    (b"igen", "<HH", 4),
    (b"shdr", "<20sIIIIIBbHH", 46),
)


def _chunks(data, pos, end, where):
    """Yields (id, start, end) of the chunks between pos and end."""
    while pos < end:
        _need(pos + 8 <= end, f"the soundfont's {where} ends inside a chunk header")
        kind = data[pos:pos + 4]
        (length,) = struct.unpack("<I", data[pos + 4:pos + 8])
        start = pos + 8
        _need(start + length <= end, f"the soundfont's {kind!r} chunk runs past its {where}")
        yield kind, start, start + length
        pos = start + length + (length & 1)


def read_soundfont(data):
    """{"info": [(id, bytes)], "smpl": bytes, "sm24": bytes or None, chunk name: [records]}."""
    _need(len(data) >= 12 and data[:4] == b"RIFF" and data[8:12] == b"sfbk",
          "not a SoundFont 2 file (no RIFF sfbk header)")
    (riff_length,) = struct.unpack("<I", data[4:8])
    _need(riff_length >= 4 and 8 + riff_length <= len(data),
          "the soundfont's RIFF chunk runs past the file's end")
    lists = {}
    for kind, start, end in _chunks(data, 12, 8 + riff_length, "file"):
        if kind == b"LIST" and end - start >= 4:
            lists.setdefault(data[start:start + 4], (start + 4, end))
    for name in (b"INFO", b"sdta", b"pdta"):
        _need(name in lists, f"the soundfont has no {name.decode()} list")
    font = {"info": [], "sm24": None}
    font["info"] = [(kind, data[start:end])
                    for kind, start, end in _chunks(data, *lists[b"INFO"], "INFO list")]
    sdta = {kind: data[start:end] for kind, start, end in _chunks(data, *lists[b"sdta"], "sdta list")}
    _need(b"smpl" in sdta, "the soundfont has no sample data")
    font["smpl"] = sdta[b"smpl"]
    _need(len(font["smpl"]) % 2 == 0, "the soundfont's sample data is not whole 16-bit samples")
    if b"sm24" in sdta and len(sdta[b"sm24"]) >= len(font["smpl"]) // 2:
        font["sm24"] = sdta[b"sm24"]
    pdta = {kind: (start, end) for kind, start, end in _chunks(data, *lists[b"pdta"], "pdta list")}
    for name, layout, size in PDTA:
        _need(name in pdta, f"the soundfont has no {name.decode()} chunk")
        start, end = pdta[name]
        _need((end - start) % size == 0 and end - start >= size,
              f"the soundfont's {name.decode()} chunk is not whole records")
        font[name.decode()] = [struct.unpack_from(layout, data, at)
                               for at in range(start, end, size)]
    _check_indices(font)
    return font


def _check_indices(font):
    """Every index points inside what it names, each list's ranges in order."""
    def ranges(headers, index, items, what):
        starts = [header[index] for header in headers]
        _need(all(a <= b for a, b in zip(starts, starts[1:])) and starts[-1] <= len(items) - 1,
              f"the soundfont's {what} indices are out of order or out of range")
    ranges(font["phdr"], 3, font["pbag"], "preset zone")
    ranges(font["inst"], 1, font["ibag"], "instrument zone")
    for bags, gens, mods in (("pbag", "pgen", "pmod"), ("ibag", "igen", "imod")):
        ranges([(bag[0],) for bag in font[bags]], 0, font[gens], f"{bags} generator")
        ranges([(bag[1],) for bag in font[bags]], 0, font[mods], f"{bags} modulator")
    samples = len(font["smpl"]) // 2
    for header in font["shdr"][:-1]:
        _name, start, end, loop_start, loop_end = header[:5]
        if header[9] & ROM_SAMPLE:
            continue
        _need(start <= end <= samples and loop_start <= samples and loop_end <= samples,
              f"a soundfont sample {_text(_name)} lies outside the sample data")


def _text(name):
    return name.split(b"\0", 1)[0].decode("latin-1")


def _zones(font, headers, bags, gens, mods, index):
    """For each header but the terminal: [(generators, modulators)] of its zones."""
    out = []
    for header, following in zip(font[headers], font[headers][1:]):
        zones = []
        for bag in range(header[index], following[index]):
            gen_from, mod_from = font[bags][bag]
            gen_to, mod_to = font[bags][bag + 1]
            zones.append((font[gens][gen_from:gen_to], font[mods][mod_from:mod_to]))
        out.append(zones)
    return out


def _key_range(generators):
    for operator, amount in generators:
        if operator == GEN_KEY_RANGE:
            return amount & 0xFF, amount >> 8
    return 0, 127


def _target(generators, operator):
    """The instrument (or sample) a zone names, by its last generator; None for a global zone.
    Naming one anywhere but last, which the format forbids, is refused."""
    _need(all(gen_operator != operator for gen_operator, _ in generators[:-1]),
          "a soundfont zone names its instrument or sample before its last generator")
    if generators and generators[-1][0] == operator:
        return generators[-1][1]
    return None


def _sounding(zones, operator, keys):
    """The zones that can sound one of keys: the global zone, and those whose range holds one.
    Yields (zone, keys of its range it plays)."""
    for number, zone in enumerate(zones):
        target = _target(zone[0], operator)
        if target is None:
            if number == 0:
                yield zone, set()
            continue
        low, high = _key_range(zone[0])
        inside = {key for key in keys if low <= key <= high}
        if inside:
            yield zone, inside


def subset(font, notes):
    """The soundfont's bytes, holding only what plays notes ({(bank, program): keys})."""
    presets = _zones(font, "phdr", "pbag", "pgen", "pmod", 3)
    instruments = _zones(font, "inst", "ibag", "igen", "imod", 1)
    by_number = {(header[2], header[1]): number
                 for number, header in reversed(list(enumerate(font["phdr"][:-1])))}
    kept_presets = []
    instrument_keys = {}
    for bank, program in sorted(notes):
        _need((bank, program) in by_number,
              f"the music plays bank {bank} program {program}, which the soundfont lacks")
        number = by_number[(bank, program)]
        zones = list(_sounding(presets[number], GEN_INSTRUMENT, notes[(bank, program)]))
        for zone, keys in zones:
            instrument = _target(zone[0], GEN_INSTRUMENT)
            if instrument is not None:
                _need(instrument < len(instruments), "a preset zone names no instrument")
                instrument_keys.setdefault(instrument, set()).update(keys)
        kept_presets.append((number, [zone for zone, _ in zones]))
    kept_presets.sort()
    kept_instruments = []
    sample_numbers = set()
    for instrument in sorted(instrument_keys):
        zones = [zone for zone, _ in
                 _sounding(instruments[instrument], GEN_SAMPLE_ID, instrument_keys[instrument])]
        for generators, _ in zones:
            sample = _target(generators, GEN_SAMPLE_ID)
            if sample is not None:
                _need(sample < len(font["shdr"]) - 1, "an instrument zone names no sample")
                sample_numbers.add(sample)
        kept_instruments.append((instrument, zones))
    # A stereo sample sounds with its other side.
    for sample in list(sample_numbers):
        header = font["shdr"][sample]
        if header[9] & 0xF in STEREO_LINKED:
            _need(header[8] < len(font["shdr"]) - 1, "a stereo sample links to no sample")
            sample_numbers.add(header[8])
    kept_samples = sorted(sample_numbers)
    return _write(font, kept_presets, kept_instruments, kept_samples)


def _write(font, kept_presets, kept_instruments, kept_samples):
    instrument_index = {old: new for new, (old, _) in enumerate(kept_instruments)}
    sample_index = {old: new for new, old in enumerate(kept_samples)}

    # Samples: each one's stretch of data (its loop included) and the zeros after it.
    smpl = bytearray()
    sm24 = bytearray()
    shdr = []
    for old in kept_samples:
        name, start, end, loop_start, loop_end, rate, pitch, correction, link, kind = \
            font["shdr"][old]
        _need(not kind & ROM_SAMPLE, f"the music plays a ROM sample, {_text(name)}")
        first = min(start, loop_start)
        last = min(max(end, loop_end) + SAMPLE_PAD, len(font["smpl"]) // 2)
        shift = len(smpl) // 2 - first
        smpl += font["smpl"][2 * first:2 * last]
        _need(len(smpl) <= len(font["smpl"]) + 2 * SAMPLE_PAD * len(shdr) + 2 * SAMPLE_PAD,
              "the soundfont's samples overlap, more than its sample data in all")
        smpl += bytes(2 * (max(end, loop_end) + SAMPLE_PAD - last))
        if font["sm24"] is not None:
            sm24 += font["sm24"][first:last] + bytes(max(end, loop_end) + SAMPLE_PAD - last)
        link = sample_index.get(link, 0) if kind & 0xF in STEREO_LINKED else 0
        shdr.append((name, start + shift, end + shift, loop_start + shift, loop_end + shift,
                     rate, pitch, correction, link, kind))
    shdr.append(font["shdr"][-1])

    def zone_lists(kept, operator, index):
        bags, gens, mods = [], [], []
        for _, zones in kept:
            for generators, modulators in zones:
                bags.append((len(gens), len(mods)))
                for gen_operator, amount in generators:
                    if gen_operator == operator:
                        amount = index[amount]
                    gens.append((gen_operator, amount))
                mods.extend(modulators)
        return bags, gens, mods

    pbag, pgen, pmod = zone_lists(kept_presets, GEN_INSTRUMENT, instrument_index)
    ibag, igen, imod = zone_lists(kept_instruments, GEN_SAMPLE_ID, sample_index)
    phdr = []
    bag = 0
    for old, zones in kept_presets:
        phdr.append(font["phdr"][old][:3] + (bag,) + font["phdr"][old][4:])
        bag += len(zones)
    phdr.append(font["phdr"][-1][:3] + (bag,) + font["phdr"][-1][4:])
    inst = []
    bag = 0
    for old, zones in kept_instruments:
        inst.append((font["inst"][old][0], bag))
        bag += len(zones)
    inst.append((font["inst"][-1][0], bag))
    # Each terminal record points past the last list, its other fields as the source's.
    pbag.append((len(pgen), len(pmod)))
    ibag.append((len(igen), len(imod)))
    pmod.append(font["pmod"][-1])
    pgen.append(font["pgen"][-1])
    imod.append(font["imod"][-1])
    igen.append(font["igen"][-1])

    records = {"phdr": phdr, "pbag": pbag, "pmod": pmod, "pgen": pgen, "inst": inst,
               "ibag": ibag, "imod": imod, "igen": igen, "shdr": shdr}
    pdta = b"".join(_chunk(name, b"".join(struct.pack(layout, *record)
                                          for record in records[name.decode()]))
                    for name, layout, _ in PDTA)
    sdta = _chunk(b"smpl", bytes(smpl)) + (_chunk(b"sm24", bytes(sm24)) if sm24 else b"")
    info = b"".join(_chunk(kind, body) for kind, body in _info(font["info"]))
    body = (b"sfbk" + _chunk(b"LIST", b"INFO" + info) + _chunk(b"LIST", b"sdta" + sdta)
            + _chunk(b"LIST", b"pdta" + pdta))
    return _chunk(b"RIFF", body), (len(phdr) - 1, len(inst) - 1, len(shdr) - 1)


def _info(info):
    note = ("Zennovar's build kept of this font only the presets, zones, instruments and "
            "samples its music plays.")
    comment = [body for kind, body in info if kind == b"ICMT"]
    text = comment[0].split(b"\0", 1)[0].decode("latin-1") if comment else ""
    if note not in text:
        text = (text + "\n" if text else "") + note
    icmt = text.encode("latin-1")[:65534] + b"\0"
    out = [(kind, body) for kind, body in info if kind != b"ICMT"]
    return out + [(b"ICMT", icmt + b"\0" * (len(icmt) & 1))]


def _chunk(kind, body):
    return kind + struct.pack("<I", len(body)) + body + b"\0" * (len(body) & 1)


def main(argv):
    if len(argv) != 4:
        print("usage: subset-soundfont.py MUSIC.mid SOURCE.sf2 OUT.sf2", file=sys.stderr)
        return 2
    music, source, out = argv[1:]
    try:
        with open(music, "rb") as file:
            notes = played_notes(file.read())
        with open(source, "rb") as file:
            font = read_soundfont(file.read())
        data, (presets, instruments, samples) = subset(font, notes)
    except SubsetError as error:
        print(f"subset-soundfont: {error}", file=sys.stderr)
        return 1
    except OSError as error:
        print(f"subset-soundfont: {error.filename}: {error.strerror}", file=sys.stderr)
        return 1
    with open(out, "wb") as file:
        file.write(data)
    played = ", ".join(f"{bank}:{program} ({len(keys)} keys)"
                       for (bank, program), keys in sorted(notes.items()))
    print(f"subset-soundfont: {presets} presets, {instruments} instruments, {samples} samples,"
          f" {len(data)} bytes; the music plays bank:program {played}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
