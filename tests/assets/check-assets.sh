#!/usr/bin/env bash
# Rebuilds the game's pictures, icon and sounds into a temporary folder,
# checks that they match the committed files byte for byte, and checks the
# formats the game relies on.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

outputs=(
  assets/pictures/logo.jpg assets/pictures/gg.bmp assets/pictures/bomb.bmp
  assets/pictures/fuel.bmp assets/pictures/asteroid.bmp assets/pictures/comet.bmp
  assets/icon/zennovar.ico assets/icon/zennovar-32.png assets/icon/zennovar-48.png
  assets/icon/zennovar-128.png assets/icon/zennovar-256.png
  data/zennovar.dat data/zennova1.dat data/zennova2.dat
)

bash "$repo/assets/build-assets.sh" "$out"

failed=0
for f in "${outputs[@]}"; do
  if [[ ! -f "$repo/$f" ]]; then
    echo "FAIL: $f is not in the repository"; failed=1
  elif ! cmp -s "$repo/$f" "$out/$f"; then
    echo "FAIL: $f differs from a fresh build (run assets/build-assets.sh)"; failed=1
  fi
done
[[ $failed == 0 ]] || exit 1

/usr/bin/python3 - "$repo" <<'PY'
import math, os, struct, sys, wave

root = sys.argv[1]
problems = []

def check(ok, message):
    if not ok:
        problems.append(message)

def read(rel):
    with open(os.path.join(root, rel), "rb") as f:
        return f.read()

# --- 24-bit uncompressed BMPs on black
def bmp(rel, width, height):
    d = read(rel)
    check(d[:2] == b"BM", f"{rel}: not a BMP")
    offset, hsize, w, h, planes, bpp, comp = struct.unpack("<I I i i H H I", d[10:34])
    check(hsize == 40, f"{rel}: header is {hsize} bytes, want BITMAPINFOHEADER (40)")
    check((w, h) == (width, height), f"{rel}: {w}x{h}, want {width}x{height}")
    check(bpp == 24 and comp == 0, f"{rel}: {bpp} bpp compression {comp}, want 24 bpp BI_RGB")
    stride = (w * 3 + 3) & ~3
    check(len(d) == offset + stride * abs(h), f"{rel}: pixel data has the wrong size")
    def pixel(x, y):  # top-down coordinates, (r, g, b)
        row = h - 1 - y if h > 0 else y
        i = offset + row * stride + x * 3
        return d[i + 2], d[i + 1], d[i]
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        check(pixel(x, y) == (0, 0, 0), f"{rel}: corner ({x},{y}) is not black")
    return pixel

bmp("assets/pictures/bomb.bmp", 60, 167)
bmp("assets/pictures/fuel.bmp", 50, 77)
bmp("assets/pictures/asteroid.bmp", 150, 89)

ship = bmp("assets/pictures/gg.bmp", 150, 150)
# below the visible 121 rows there may only be flame: warm, never grey-blue
not_flame = [(x, y) for y in range(121, 150) for x in range(150)
             if max(ship(x, y)) > 24 and ship(x, y)[0] < ship(x, y)[2]]
check(not not_flame, f"gg.bmp: {len(not_flame)} pixels below row 121 are not flame, first {not_flame[:1]}")
check(max(ship(75, y)[2] for y in range(20, 60)) > 100, "gg.bmp: no cockpit or hull near the nose")

comet = bmp("assets/pictures/comet.bmp", 105, 300)
brightest = max(((sum(comet(x, y)), x, y) for y in range(300) for x in range(105)))
check(brightest[1] < 89 and 150 < brightest[2] < 289, f"comet.bmp: head at {brightest[1:]} is outside the shown 89x289")

# --- baseline colour JPEG without EXIF
d = read("assets/pictures/logo.jpg")
check(d[:2] == b"\xff\xd8", "logo.jpg: not a JPEG")
i, sof = 2, None
while i < len(d) - 4 and d[i] == 0xFF:
    marker, length = d[i + 1], struct.unpack(">H", d[i + 2:i + 4])[0]
    check(marker != 0xE1, "logo.jpg: carries EXIF/XMP metadata")
    check(marker not in (0xC2, 0xC1, 0xC3), "logo.jpg: not baseline")
    if marker == 0xC0:
        sof = struct.unpack(">BHHB", d[i + 4:i + 10])
    if marker == 0xDA:
        break
    i += 2 + length
check(sof is not None and sof[1:] == (383, 540, 3), f"logo.jpg: frame {sof}, want 540x383 with 3 components")

# --- icon: three classic BMP-in-ICO images from the grids, then one in 32-bit colour for each
# size Windows shows, 256 px as a PNG
d = read("assets/icon/zennovar.ico")
reserved, kind, count = struct.unpack("<HHH", d[:6])
want = [(32, 2, 1), (32, 16, 4), (16, 16, 4)] + [(s, 0, 32) for s in (16, 24, 32, 48, 64, 256)]
check((reserved, kind, count) == (0, 1, len(want)), f"zennovar.ico: type {kind}, {count} images, want an icon with {len(want)}")
for n in range(min(count, len(want))):
    w, h, colours, _, planes, bpp, size, offset = struct.unpack("<BBBBHHII", d[6 + 16 * n:22 + 16 * n])
    w, h = w or 256, h or 256
    check((w, colours, bpp) == want[n] and w == h, f"zennovar.ico image {n}: {w}x{h} {colours} colours {bpp} bpp, want {want[n]}")
    if w == 256:
        png = d[offset:offset + size]
        check(png[:8] == b"\x89PNG\r\n\x1a\n" and png[12:16] == b"IHDR", f"zennovar.ico image {n}: not a PNG")
        pw, ph, depth, ctype = struct.unpack(">IIBB", png[16:26])
        check((pw, ph, depth, ctype) == (256, 256, 8, 6), f"zennovar.ico image {n}: PNG {pw}x{ph} depth {depth} type {ctype}, want 256x256 RGBA")
        continue
    hsize, bw, bh, _, hbpp, comp = struct.unpack("<IiiHHI", d[offset:offset + 20])
    check(hsize == 40 and (bw, bh, hbpp, comp) == (w, 2 * w, bpp, 0), f"zennovar.ico image {n}: bad bitmap header")
    palette = 4 * (1 << bpp) if bpp <= 8 else 0
    xor = ((w * bpp + 31) // 32) * 4 * w
    mask = ((w + 31) // 32) * 4 * w
    check(size == 40 + palette + xor + mask, f"zennovar.ico image {n}: size does not fit palette + bitmap + mask")
    if bpp == 32:
        alpha = d[offset + 40 + 3:offset + 40 + xor:4]
        check(0 < sum(a == 255 for a in alpha) < len(alpha), f"zennovar.ico image {n}: no alpha of its own (all clear or all solid)")

# --- RGBA PNGs without time or text chunks
for s in (32, 48, 128, 256):
    rel = f"assets/icon/zennovar-{s}.png"
    d = read(rel)
    check(d[:8] == b"\x89PNG\r\n\x1a\n", f"{rel}: not a PNG")
    w, h, depth, ctype = struct.unpack(">IIBB", d[16:26])
    check((w, h, depth, ctype) == (s, s, 8, 6), f"{rel}: {w}x{h} depth {depth} type {ctype}, want {s}x{s} RGBA")
    for chunk in (b"tIME", b"tEXt", b"zTXt", b"iTXt"):
        check(chunk not in d, f"{rel}: has a {chunk.decode()} chunk")

# --- effects: 16-bit 44.1 kHz PCM, -3 dBFS peak, quiet ends
for rel, low, high in (("data/zennova1.dat", 0.3, 0.6), ("data/zennova2.dat", 0.15, 0.4)):
    with wave.open(os.path.join(root, rel)) as w:
        ok = w.getsampwidth() == 2 and w.getframerate() == 44100 and w.getcomptype() == "NONE"
        check(ok, f"{rel}: want 16-bit PCM at 44100 Hz")
        seconds = w.getnframes() / w.getframerate()
        check(low <= seconds <= high, f"{rel}: {seconds:.3f} s, want {low}..{high} s")
        frames = w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    peak = 20 * math.log10(max(abs(v) for v in samples) / 32768)
    check(-4.0 <= peak <= -2.0, f"{rel}: peak {peak:.2f} dBFS, want about -3")
    check(abs(samples[0]) < 300 and abs(samples[-1]) < 300, f"{rel}: starts or ends with a click")

# --- music: format 1 SMF, 60..120 s, every track ends on the same bar line
d = read("data/zennovar.dat")
magic, hlen, fmt, ntrks, division = struct.unpack(">4sIHHH", d[:14])
check(magic == b"MThd" and hlen == 6 and fmt == 1, "zennovar.dat: not a format-1 MIDI file")
check(ntrks >= 5 and division < 0x8000, f"zennovar.dat: {ntrks} tracks, division {division}")
pos, ends, tempo, beats, programs, drum_notes = 14, [], None, None, set(), 0
for _ in range(ntrks):
    tag, length = struct.unpack(">4sI", d[pos:pos + 8])
    check(tag == b"MTrk", "zennovar.dat: missing track chunk")
    t, i, stop, status, last = 0, pos + 8, pos + 8 + length, 0, None
    while i < stop:
        delta = 0
        while True:
            delta = (delta << 7) | (d[i] & 0x7F); i += 1
            if not d[i - 1] & 0x80: break
        t += delta
        if d[i] & 0x80:
            status = d[i]; i += 1
        if status == 0xFF:
            kind, n = d[i], d[i + 1]; data = d[i + 2:i + 2 + n]; i += 2 + n
            if kind == 0x51: tempo = int.from_bytes(data, "big")
            if kind == 0x58: beats = data[0]
            if kind == 0x2F: last = t
        elif status >> 4 == 0xC:
            programs.add(d[i]); i += 1
        elif status >> 4 == 0xD:
            i += 1
        else:
            if status == 0x99 and d[i + 1]: drum_notes += 1
            i += 2
    check(last is not None and i == stop, "zennovar.dat: a track does not end with end-of-track")
    ends.append(last)
    pos = stop
check(tempo and beats, "zennovar.dat: no tempo or time signature")
if tempo and beats and ends and None not in ends:
    check(len(set(ends)) == 1, f"zennovar.dat: tracks end at different ticks {ends}")
    check(ends[0] % (beats * division) == 0, "zennovar.dat: end is not on a bar line")
    seconds = ends[0] / division * tempo / 1e6
    check(60 <= seconds <= 120, f"zennovar.dat: {seconds:.1f} s, want 60..120 s")
check(len(programs) >= 3 and drum_notes > 100, "zennovar.dat: want several instruments and drums on channel 10")

if problems:
    print("\n".join("FAIL: " + p for p in problems))
    sys.exit(1)
PY
echo "assets: ${#outputs[@]} files rebuilt identically and in the expected formats"
