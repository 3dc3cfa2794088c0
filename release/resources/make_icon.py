#!/usr/bin/env python3
"""Draws the programs' icon, sorrel-patch.ico, beside this script.

Our own simple design: a flag with rounded corners, cut on the diagonal into two coloured halves,
a sorrel red one and a sky blue one, with a white band between them (two countries that change
places). Pure Python, no image library: each size is drawn anew with 4 x 4 samples per pixel, so
the small ones stay sharp. 16 to 48 pixels are stored as 32-bit bitmaps with alpha (what Windows 7
reads), 256 as PNG. The build only embeds the committed file; run this script when the design
changes: python3 release/resources/make_icon.py
"""

import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4

SORREL = (176, 74, 40)
SKY = (58, 140, 206)
WHITE = (255, 255, 255)
OUTLINE = (60, 40, 32)


def colour_at(x, y):
    """The colour at (x, y) of the unit square, or None outside the flag."""
    # The flag: a rectangle wider than tall, with rounded corners.
    left, right, top, bottom, radius = 0.04, 0.96, 0.16, 0.84, 0.10
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if distance > radius:
        return None
    # A thin dark rim, so the flag stands out on a white or a dark desktop.
    if radius - distance < 0.035:
        return OUTLINE
    # The diagonal from the lower left to the upper right corner divides the halves.
    side = (x - 0.5) + (y - 0.5)
    if abs(side) < 0.06:
        return WHITE
    return SORREL if side < 0 else SKY


def draw(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                       (py + (sy + 0.5) / SAMPLES) / size)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += colour[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(t / covered) for t in total) +
                           (round(255 * covered / SAMPLES ** 2),))
        rows.append(row)
    return rows


def bitmap_entry(rows):
    """A 32-bit DIB as an icon holds it: header of twice the height, BGRA bottom up, AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png_entry(rows):
    size = len(rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    images = [(size, png_entry(draw(size)) if size >= 256 else bitmap_entry(draw(size)))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        stored = 0 if size >= 256 else size  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", stored, stored, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sorrel-patch.ico")
    with open(path, "wb") as out:
        out.write(directory + data)
    print(f"{path}: {len(directory) + len(data)} bytes, sizes {', '.join(map(str, SIZES))}")


if __name__ == "__main__":
    main()
