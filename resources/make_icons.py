#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the application icon for the desktop in every size it asks for, all from the
one 32 x 32 design (yearcal.png, mainicon.bmp without its magenta background):

  icons/yearcal.svg       the design's pixels as squares, one path per colour
  icons/yearcal-N.png     the SVG rendered at N x N; at 64, 128 and 256 (whole
                          multiples of 32) that is each pixel repeated, at 16, 24 and
                          48 the smoothed picture a desktop would draw at that size

Needs ImageMagick (convert) and rsvg-convert (Debian librsvg2-bin). The 32 x 32 icon
itself stays yearcal.png.
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32
PNG_SIZES = (16, 24, 48, 64, 128, 256)


def design_pixels():
    """The design as rows of (r, g, b, a)."""
    raw = subprocess.run(["convert", os.path.join(HERE, "yearcal.png"), "-depth", "8", "rgba:-"],
                         check=True, stdout=subprocess.PIPE).stdout
    assert len(raw) == SIZE * SIZE * 4, "yearcal.png is not 32 x 32"
    return [[tuple(raw[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4]) for x in range(SIZE)]
            for y in range(SIZE)]


def svg(pixels):
    """Each colour as one path of horizontal runs, so no seams show inside a colour
    when the picture is drawn smoothed."""
    runs = {}
    for y, row in enumerate(pixels):
        x = 0
        while x < SIZE:
            colour = row[x]
            end = x
            while end < SIZE and row[end] == colour:
                end += 1
            if colour[3] == 255:
                runs.setdefault(colour[:3], []).append("M%d %dh%dv1h-%dz" % (x, y, end - x, end - x))
            elif colour[3] != 0:
                raise ValueError("the design has only opaque and clear pixels")
            x = end
    paths = "".join('  <path fill="#%02x%02x%02x" d="%s"/>\n' % (*colour, "".join(d))
                    for colour, d in sorted(runs.items()))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n%s</svg>\n' % (SIZE, SIZE, SIZE, SIZE, paths))


def main():
    folder = os.path.join(HERE, "icons")
    os.makedirs(folder, exist_ok=True)
    scalable = os.path.join(folder, "yearcal.svg")
    with open(scalable, "w", encoding="ascii") as out:
        out.write(svg(design_pixels()))
    for size in PNG_SIZES:
        rendered = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), scalable],
                                  check=True, stdout=subprocess.PIPE).stdout
        subprocess.run(["convert", "png:-", "-strip", "PNG32:" + os.path.join(folder, "yearcal-%d.png" % size)],
                       input=rendered, check=True)


if __name__ == "__main__":
    main()
