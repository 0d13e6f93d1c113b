#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the application icon: a 32 x 32 calendar page in the 16-colour palette,
written as a 4-bit BMP (mainicon.bmp) beside this script."""
import os
import struct

PALETTE = [  # the standard 16 colours
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, MAROON, GRAY, SILVER, RED, BLUE, WHITE = 0, 1, 8, 7, 9, 4, 15
CLEAR = 13  # magenta background, outside the page

W = H = 32
px = [[CLEAR] * W for _ in range(H)]

def rect(x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = c

rect(2, 4, 29, 29, BLACK)          # page outline
rect(3, 5, 28, 28, WHITE)          # page
rect(3, 5, 28, 10, RED)            # header band
rect(3, 10, 28, 10, MAROON)
for x in (8, 23):                  # rings
    rect(x, 2, x + 1, 7, GRAY)
    rect(x, 2, x + 1, 2, SILVER)
for row in range(4):               # day grid: 5 columns x 4 weeks
    for col in range(5):
        x = 5 + col * 5
        y = 13 + row * 4
        rect(x, y, x + 2, y + 1, BLUE if (row, col) == (2, 3) else GRAY)
rect(3, 28, 28, 28, SILVER)        # page shadow
rect(28, 11, 28, 28, SILVER)

row_bytes = ((W * 4 + 31) // 32) * 4
pixels = bytearray()
for y in reversed(range(H)):       # bottom-up rows
    line = bytearray()
    for x in range(0, W, 2):
        line.append((px[y][x] << 4) | px[y][x + 1])
    line += b"\0" * (row_bytes - len(line))
    pixels += line
palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
offset = 14 + 40 + len(palette)
header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "mainicon.bmp"), "wb") as f:
    f.write(header + info + palette + pixels)
