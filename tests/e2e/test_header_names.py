# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the weekday names in the grids' header rows: the real program in
many locales, at 96 and at 120 dpi, read back from the screen. Every header cell's text
must keep a free pixel between its ink and the cell's raised edge on the left and the
right, and the names must sit clear of the shadow line at the bottom as far as the cell
has room for them.

Usage: YEARCAL_EXE=build/yearcal python3 -B test_header_names.py [TestClass ...]
"""

import os
import sys
import time
import unittest
from collections import Counter

from Xlib import Xatom, display

from xsession import WINDOW_HEIGHT, WINDOW_WIDTH, XServer, Yearcal

EXE = os.environ.get("YEARCAL_EXE", "")
START = "2025-03-15"
# Tamil and Malayalam names fit no cell in the window's font: the header draws them smaller.
LOCALES = ["ru_RU", "en_US", "de_DE", "fr_FR", "uk_UA", "pl_PL", "he_IL", "ar_EG", "ja_JP",
           "zh_CN", "th_TH", "ta_IN", "ml_IN"]
# Qt warns on standard error when the window's face lacks the OpenType tables of a script
# it must shape (the South Asian ones) and falls back to another face: Qt's message, not
# the program's, so the program's silence is checked in the other locales.
QT_WARNS_ABOUT_THE_FACE = {"ta_IN", "ml_IN"}

# The grids as stored (left, top, width, height), in the window's client coordinates,
# the window's stored text height and the grid's frame.
STORED_GRIDS = [
    (16, 72), (160, 72), (304, 72), (448, 72),
    (16, 184), (160, 184), (304, 184), (448, 184),
    (16, 296), (160, 296), (304, 296), (456, 296),
]
STORED_GRID_SIZE = (129, 89)
STORED_TEXT_HEIGHT = 13
FRAME = 2
# Above 96 dpi the scaled window is larger than its frame and scroll bars take its right
# and bottom edges: only grids whose header row lies left of and above them are read.
VISIBLE = (WINDOW_WIDTH - 20, WINDOW_HEIGHT - 20)
BLACK = (0, 0, 0)


def mul_div(a, b, c):
    """a * b / c rounded to the nearest integer, halves up (all values here are positive)."""
    return (a * b + c // 2) // c


class Grid:
    """One grid's header cells on the screen, for the window's text height."""

    def __init__(self, left, top, text_height):
        width, height = STORED_GRID_SIZE
        if text_height != STORED_TEXT_HEIGHT:  # scaled by its edges, as the window does
            right = mul_div(left + width, text_height, STORED_TEXT_HEIGHT)
            bottom = mul_div(top + height, text_height, STORED_TEXT_HEIGHT)
            left = mul_div(left, text_height, STORED_TEXT_HEIGHT)
            top = mul_div(top, text_height, STORED_TEXT_HEIGHT)
            width, height = right - left, bottom - top
        self.left, self.top = left + FRAME, top + FRAME
        self.cell_width = (width - 2 * FRAME - 6) // 7
        self.cell_height = (height - 2 * FRAME - 6) // 7

    def cell(self, column):
        """The header cell's rectangle (x, y, width, height) in the window."""
        return (self.left + column * (self.cell_width + 1), self.top, self.cell_width,
                self.cell_height)

    def visible(self):
        x, y, w, h = self.cell(6)
        return x + w <= VISIBLE[0] and y + h <= VISIBLE[1]

    def drawn_on(self, image):
        """Whether the picture has this grid's black header lines where it says (the last
        column's line may lie under the frame)."""
        x0, y0, w, h = self.cell(0)
        line = [image.pixel(x, y0 + h) for x in range(x0, x0 + 7 * (w + 1) - 1)]
        columns = [image.pixel(x0 + k * (w + 1) + w, y) for k in range(6) for y in range(y0, y0 + h)]
        return all(p == BLACK for p in line + columns)


def window_grids(image):
    """The grids of the window in the picture: their places follow from the text height
    the window was scaled to, which is the one whose header lines are on the screen."""
    for text_height in range(STORED_TEXT_HEIGHT, 40):
        grids = [Grid(left, top, text_height) for left, top in STORED_GRIDS]
        if grids[0].drawn_on(image):
            return [g for g in grids if g.visible()]
    return []


class HeaderCell:
    """What a header cell shows: where its text inks, inside the one-pixel raised edge."""

    def __init__(self, image, rect):
        x0, y0, self.width, self.height = rect
        inner = [(x, y) for y in range(1, self.height - 1) for x in range(1, self.width - 1)]
        self.face = Counter(image.pixel(x0 + x, y0 + y) for x, y in inner).most_common(1)[0][0]
        self.ink = [(x, y) for x, y in inner if image.pixel(x0 + x, y0 + y) != self.face]

    def touches_a_side(self):
        return any(x in (1, self.width - 2) for x, _ in self.ink)

    def top(self):
        return min(y for _, y in self.ink)

    def bottom(self):
        return max(y for _, y in self.ink)

    def art(self):
        rows = []
        for y in range(1, self.height - 1):
            rows.append("".join("#" if (x, y) in self.ink else "." for x in range(1, self.width - 1)))
        return "\n".join(rows)


def set_screen_dpi(server, dpi):
    """Tells X clients the screen's density as desktops do: Xft.dpi in the root window's
    resources, which Qt reads when it connects."""
    connection = display.Display(server.display)
    try:
        root = connection.screen().root
        root.change_property(connection.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                             b"Xft.dpi:\t%d\n" % dpi)
        connection.sync()
    finally:
        connection.close()


class HeaderNames(unittest.TestCase):
    """One X server per density; the program is started once per locale in it."""

    def steady_picture(self, server, timeout=15.0):
        """The window once its grids are drawn and two pictures in a row agree."""
        deadline, last = time.monotonic() + timeout, None
        while time.monotonic() < deadline:
            image = server.grab()
            if window_grids(image) and last is not None and image.data == last.data:
                return image
            last = image
            time.sleep(0.3)
        self.fail("the grids were not drawn within %.0f s" % timeout)

    def check_headers(self, image, what):
        grids = window_grids(image)
        self.assertTrue(grids, "%s: no grid found" % what)
        for number, grid in enumerate(grids):
            cells = [HeaderCell(image, grid.cell(c)) for c in range(7)]
            for column, cell in enumerate(cells):
                self.assertTrue(cell.ink, "%s: grid %d, header cell %d is blank"
                                % (what, number + 1, column))
                self.assertFalse(cell.touches_a_side(),
                                 "%s: grid %d, header cell %d touches its edge:\n%s"
                                 % (what, number + 1, column, cell.art()))
            # The typical name (the median of the seven) keeps the row above the shadow
            # line free, unless some name already reaches right under the top edge.
            bottom = sorted(c.bottom() for c in cells)[3]
            top = min(c.top() for c in cells)
            self.assertTrue(bottom <= grid.cell_height - 3 or top <= 1,
                            "%s: grid %d, names sit on the shadow line:\n%s"
                            % (what, number + 1, "\n\n".join(c.art() for c in cells)))

    def test_names_clear_the_edges(self):
        for dpi in (96, 120):
            with XServer() as server:
                if dpi != 96:
                    set_screen_dpi(server, dpi)
                for locale in LOCALES:
                    what = "%s at %d dpi" % (locale, dpi)
                    with self.subTest(what):
                        app = Yearcal(server, EXE, date=START, locale=locale + ".UTF-8")
                        try:
                            image = self.steady_picture(server)
                            self.check_headers(image, what)
                            self.assertEqual(app.close(), 0)
                            if locale not in QT_WARNS_ABOUT_THE_FACE:
                                self.assertEqual(app.output(), "", "%s: the program printed" % what)
                        finally:
                            app.stop()


if __name__ == "__main__":
    if not os.path.isfile(EXE):
        sys.exit("set YEARCAL_EXE to the yearcal executable")
    unittest.main(verbosity=2)
