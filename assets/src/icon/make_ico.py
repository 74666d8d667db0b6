#!/usr/bin/python3
"""Writes the program icon (classic BMP-in-ICO) from the text grids.

Images, in this order: 32x32 in 2 colours, 32x32 in 16 colours,
16x16 in 16 colours. Each has a palette, an XOR bitmap and an AND mask
(1 = transparent), rows bottom-up and padded to 4 bytes.

usage: make_ico.py window-32.txt window-16.txt out.ico
"""
import struct
import sys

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


def main():
    big, small, out = sys.argv[1:4]
    g32, g16 = read_grid(big), read_grid(small)
    images = [image(g32, 1), image(g32, 4), image(g16, 4)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bpp, blob in images:
        data += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bpp,
                            len(blob), offset)
        offset += len(blob)
    data += b"".join(blob for *_, blob in images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
