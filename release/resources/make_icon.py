#!/usr/bin/env python3
"""Draws the programs' icons beside this script, one per program, named after it.

Our own simple design, one family: a flag with rounded corners, cut on the diagonal into two
coloured halves, a sorrel red one and a sky blue one, with a white band between them (two
countries that change places), and on it a white emblem with a dark rim that tells the programs
apart: an arrow pointing down for the installer, a cross for the uninstaller, a turning arrow for
korvel, which rewrites the country files. Pure Python, no image library: each size is drawn anew
with 4 x 4 samples per pixel, so the small ones stay sharp. 16 to 48 pixels are stored as 32-bit
bitmaps with alpha (what Windows 7 reads), 256 as PNG. The build only embeds the committed files;
run this script when the design changes: python3 release/resources/make_icon.py
"""

import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 256)
SAMPLES = 4

SORREL = (176, 74, 40)
SKY = (58, 140, 206)
WHITE = (255, 255, 255)
OUTLINE = (60, 40, 32)


def segment_distance(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def triangle_distance(x, y, corners):
    """Signed distance to a triangle: negative inside."""
    edges = [segment_distance(x, y, *corners[i], *corners[(i + 1) % 3]) for i in range(3)]
    signs = []
    for i in range(3):
        (ax, ay), (bx, by) = corners[i], corners[(i + 1) % 3]
        signs.append((bx - ax) * (y - ay) - (by - ay) * (x - ax))
    inside = all(v >= 0 for v in signs) or all(v <= 0 for v in signs)
    return -min(edges) if inside else min(edges)


def install_arrow(x, y):
    """An arrow pointing down, into the game folder."""
    shaft = segment_distance(x, y, 0.5, 0.25, 0.5, 0.50) - 0.075
    head = triangle_distance(x, y, ((0.29, 0.47), (0.71, 0.47), (0.5, 0.75)))
    return min(shaft, head)


def removal_cross(x, y):
    """A cross: the patch taken away."""
    return min(segment_distance(x, y, 0.35, 0.32, 0.65, 0.68),
               segment_distance(x, y, 0.65, 0.32, 0.35, 0.68)) - 0.075


def turning_arrow(x, y):
    """Most of a ring, ending in an arrow head: the country files turned over once."""
    radius, half_width = 0.17, 0.055
    start, end = 110, 380  # degrees, counterclockwise; the gap is at the top right
    angle = math.degrees(math.atan2(0.5 - y, x - 0.5)) % 360
    if angle < start:
        angle += 360
    if angle <= end:
        ring = abs(math.hypot(x - 0.5, y - 0.5) - radius) - half_width
    else:
        ring = math.inf
    first = math.radians(start)
    ring = min(ring, math.hypot(x - 0.5 - radius * math.cos(first),
                                y - 0.5 + radius * math.sin(first)) - half_width)
    # The head at the ring's end, pointing on along the ring.
    last = math.radians(end)
    px, py = 0.5 + radius * math.cos(last), 0.5 - radius * math.sin(last)
    tx, ty = -math.sin(last), -math.cos(last)
    nx, ny = math.cos(last), -math.sin(last)
    head = triangle_distance(x, y, ((px + 0.12 * nx, py + 0.12 * ny),
                                    (px - 0.12 * nx, py - 0.12 * ny),
                                    (px + 0.15 * tx, py + 0.15 * ty)))
    return min(ring, head)


# The program's file name, without ".exe", and its emblem.
PROGRAMS = (("pellox_06", install_arrow), ("Pellox-UnInstall", removal_cross),
            ("korvel", turning_arrow))


def colour_at(x, y, emblem):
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
    # The emblem, white with a dark rim of its own, so it reads on either half.
    inside = emblem(x, y)
    if inside < 0:
        return WHITE
    if inside < 0.045:
        return OUTLINE
    # The diagonal from the lower left to the upper right corner divides the halves.
    side = (x - 0.5) + (y - 0.5)
    if abs(side) < 0.06:
        return WHITE
    return SORREL if side < 0 else SKY


def draw(size, emblem):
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
                                       (py + (sy + 0.5) / SAMPLES) / size, emblem)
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


def write_icon(path, emblem):
    images = [(size, png_entry(draw(size, emblem)) if size >= 256
               else bitmap_entry(draw(size, emblem)))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        stored = 0 if size >= 256 else size  # 0 stands for 256
        directory += struct.pack("<BBBBHHII", stored, stored, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    with open(path, "wb") as out:
        out.write(directory + data)
    print(f"{path}: {len(directory) + len(data)} bytes, sizes {', '.join(map(str, SIZES))}")


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for program, emblem in PROGRAMS:
        write_icon(os.path.join(folder, program + ".ico"), emblem)


if __name__ == "__main__":
    main()
