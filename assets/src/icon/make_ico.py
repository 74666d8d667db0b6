#!/usr/bin/python3
"""Writes the program icon (BMP-in-ICO) from the text grids and the full-colour PNGs.

Images, in this order: 32x32 in 2 colours, 32x32 in 16 colours,
16x16 in 16 colours, from the grids; each has a palette, an XOR bitmap and an
AND mask (1 = transparent), rows bottom-up and padded to 4 bytes. Then one
image in 32-bit colour for each PNG (8-bit RGBA, as rsvg-convert writes it),
in the order given: up to 64 px as a 32-bit bitmap with its alpha and a mask,
256 px as the PNG itself, as Windows takes its large icons. Windows shows the
32-bit image of each size; the 16-colour ones are for displays of few colours.

usage: make_ico.py window-32.txt window-16.txt out.ico [icon-N.png ...]
"""
import struct
import sys
import zlib

# The classic 16-colour palette, as (r, g, b).
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
PALETTE2 = [(0, 0, 0), (255, 255, 255)]

# Grid letter -> palette index; '.' is transparent.
COLOURS16 = {"K": 0, "G": 8, "g": 7, "C": 14, "W": 15}


def mono(letter, x, y):
    """The black-and-white rendering of one grid cell, or None if clear."""
    if letter == ".":
        return None
    if letter == "W":
        return 1
    if letter == "G":  # the shadow becomes a 50 % dither
        return 0 if (x + y) % 2 == 0 else None
    return 0  # outline, title strip and text lines are black


def read_grid(path):
    rows = [line.rstrip("\n") for line in open(path, encoding="ascii")
            if line.strip() and not line.startswith("#")]
    size = len(rows)
    if any(len(row) != size for row in rows):
        sys.exit(f"{path}: grid must be square")
    return rows


def pack_rows(pixels, size, bpp):
    """Bottom-up rows of palette indices, padded to 32-bit boundaries."""
    out = bytearray()
    stride = ((size * bpp + 31) // 32) * 4
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            bit = x * bpp
            shift = 8 - bpp - (bit % 8)
            row[bit // 8] |= pixels[y][x] << shift
        out += row
    return bytes(out)


def image(rows, bpp):
    size = len(rows)
    index = [[0] * size for _ in range(size)]
    clear = [[0] * size for _ in range(size)]
    for y, row in enumerate(rows):
        for x, letter in enumerate(row):
            value = mono(letter, x, y) if bpp == 1 else COLOURS16.get(letter)
            if value is None:
                clear[y][x] = 1
            else:
                index[y][x] = value
    palette = PALETTE2 if bpp == 1 else PALETTE16
    xor = pack_rows(index, size, bpp)
    mask = pack_rows(clear, size, 1)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, len(palette), 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    return size, len(palette), bpp, header + colours + xor + mask


def read_png(data):
    """The rows of (r, g, b, a) of an 8-bit RGBA, non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                sys.exit("the icon's PNGs must be 8-bit RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                near = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + near) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def full_colour(path):
    data = open(path, "rb").read()
    width, height, rows = read_png(data)
    if width != height:
        sys.exit(f"{path}: the icon must be square")
    if width >= 256:
        return width, 0, 32, data
    xor = bytearray()
    clear = []
    for row in reversed(rows):
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            xor += bytes((b, g, r, a))
    for row in rows:
        clear.append([1 if row[4 * x + 3] == 0 else 0 for x in range(width)])
    mask = pack_rows(clear, width, 1)
    header = struct.pack("<IiiHHIIiiII", 40, width, width * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return width, 0, 32, header + bytes(xor) + mask


def main():
    big, small, out = sys.argv[1:4]
    g32, g16 = read_grid(big), read_grid(small)
    images = [image(g32, 1), image(g32, 4), image(g16, 4)]
    images += [full_colour(path) for path in sys.argv[4:]]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bpp, blob in images:
        # 256 px is written as 0.
        data += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp,
                            len(blob), offset)
        offset += len(blob)
    data += b"".join(blob for *_, blob in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
