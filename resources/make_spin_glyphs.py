#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the spin buttons' glyphs spinup.bmp and spindown.bmp.

Each is a 9 x 6, 4-bit BMP with the standard 16-colour palette: olive (the colour
of the bottom-left pixel) is the transparent background, the triangle is black.
Run from this folder; the output is committed, so the build does not need Python.
"""
import struct

WIDTH, HEIGHT = 9, 6
BLACK, OLIVE = 0, 3
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def triangle(point_up):
    """Rows top to bottom; rows 1..4 hold a triangle 1, 3, 5, 7 pixels wide on column 4."""
    rows = [[OLIVE] * WIDTH for _ in range(HEIGHT)]
    for half in range(4):
        row = 1 + half if point_up else 4 - half
        for x in range(4 - half, 5 + half):
            rows[row][x] = BLACK
    return rows


def bmp(rows):
    stride = ((WIDTH * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):                        # BMP rows run bottom-up
        nibbles = row + [0] * (stride * 2 - WIDTH)
        pixels += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, len(nibbles), 2))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(pixels), 2834, 2834, 16, 0)
    return header + info + palette + pixels


if __name__ == "__main__":
    with open("spinup.bmp", "wb") as f:
        f.write(bmp(triangle(point_up=True)))
    with open("spindown.bmp", "wb") as f:
        f.write(bmp(triangle(point_up=False)))
