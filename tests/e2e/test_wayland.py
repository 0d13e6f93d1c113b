# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests on Wayland: the shipped yearcal on Qt's wayland platform in a
private headless Weston, read back from the compositor's screenshots. Weston lets Qt
draw the title bar, inside the window's designed size. Input through a seat is tested
in sway (test_sway.py).

Usage: YEARCAL_EXE=build/yearcal python3 -B test_wayland.py [TestClass ...]
"""

import contextlib
import functools
import os
import signal
import subprocess
import sys
import time
import unittest

from screen_reading import (COLUMN_PITCH, FRAME, GRID_ORIGINS, ROW_PITCH, describe,
                            expected_year, read_months)
from test_yearcal import SOURCE_DIR, START, snapshot
from wsession import Weston, WaylandYearcal, crop, window_rect

from xsession import WINDOW_HEIGHT, WINDOW_WIDTH, Image, without_caret

EXE = os.environ.get("YEARCAL_EXE", "")
LOCALE = "ru_RU.UTF-8"  # the locale of docs/screenshot.png, the X11 picture

GRID_WIDTH, GRID_HEIGHT = 129, 89
# Every control lies within this part of the client area (Cal12 ends it).
CONTROLS_RIGHT = max(x for x, _ in GRID_ORIGINS) + GRID_WIDTH
CONTROLS_BOTTOM = max(y for _, y in GRID_ORIGINS) + GRID_HEIGHT
# The year field's edit area, which shows its text selected only in an active window
# (without a seat, Weston activates no window).
FIELD_EDIT = (52, 8, 28, 18)


@functools.lru_cache(maxsize=None)
def x11_picture():
    return Image.from_file(os.path.join(SOURCE_DIR, "docs", "screenshot.png"))


def sample(image, factor):
    """Every factor-th pixel of every factor-th row: device pixels back to logical ones."""
    width, height = image.width // factor, image.height // factor
    data = bytearray()
    for y in range(height):
        for x in range(width):
            data += bytes(image.pixel(factor * x, factor * y))
    return Image(width, height, bytes(data))


def same_except(a, b, hole):
    """Whether two equal-sized pictures differ only inside the rectangle `hole`."""
    hx, hy, hw, hh = hole
    return all(a.pixel(x, y) == b.pixel(x, y)
               for y in range(a.height) for x in range(a.width)
               if not (hx <= x < hx + hw and hy <= y < hy + hh))


def client_origin(window, reference):
    """Where the client area starts in a picture of the whole window: the decoration is
    the toolkit's to draw. Found as the place where the reference's controls, below the
    year field, show up unchanged."""
    top = FIELD_EDIT[1] + FIELD_EDIT[3] + 4
    want = crop(reference, 0, top, CONTROLS_RIGHT, CONTROLS_BOTTOM - top)
    first_row = want.data[:CONTROLS_RIGHT * 3]
    for dy in range(window.height - CONTROLS_BOTTOM + 1):
        row = window.data[(dy + top) * window.width * 3:(dy + top + 1) * window.width * 3]
        for dx in range(window.width - CONTROLS_RIGHT + 1):
            if row[dx * 3:(dx + CONTROLS_RIGHT) * 3] == first_row and \
                    crop(window, dx, dy + top, CONTROLS_RIGHT, CONTROLS_BOTTOM - top).data == want.data:
                return dx, dy
    return None


def grid_lines(origin):
    """The pixels of every grid's frame and cell lines, in window coordinates."""
    ox, oy = origin
    points = set()
    for left, top in GRID_ORIGINS:
        left, top = left + ox, top + oy
        rows = (list(range(top, top + FRAME)) + list(range(top + GRID_HEIGHT - FRAME, top + GRID_HEIGHT))
                + [top + FRAME + ROW_PITCH * k - 1 for k in range(1, 7)])
        columns = (list(range(left, left + FRAME)) + list(range(left + GRID_WIDTH - FRAME, left + GRID_WIDTH))
                   + [left + FRAME + COLUMN_PITCH * k - 1 for k in range(1, 7)])
        points.update((x, y) for y in rows for x in range(left, left + GRID_WIDTH))
        points.update((x, y) for x in columns for y in range(top, top + GRID_HEIGHT))
    return points


class WaylandEndToEnd(unittest.TestCase):
    exe = EXE

    @contextlib.contextmanager
    def running(self, date=START, scale=1, modules=(), **options):
        """The program in a fresh Weston; options go to WaylandYearcal."""
        with Weston(scale=scale, modules=modules) as weston:
            app = WaylandYearcal(weston, self.exe, date=date, locale=LOCALE, **options)
            try:
                self.weston, self.app = weston, app
                yield app
            finally:
                app.stop()

    def window(self, condition=lambda w: True, what="the window", timeout=30.0):
        """The picture of the program's window (device pixels) once it is painted and
        `condition` holds for it, and it stays so between two screenshots."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            if self.app.proc.poll() is not None:
                self.fail("yearcal ended with %s: %s" % (self.app.proc.returncode, self.app.output()))
            shot = self.weston.screenshot()
            rect = window_rect(shot)
            picture = crop(shot, *rect) if rect[2] and rect[3] else None
            still = steady(last, picture)
            if still is not None and condition(still):
                return still
            last = picture
            time.sleep(0.2)
        self.fail("%s was not shown within %.0f s%s" % (what, timeout, self._output()))

    def ended(self, timeout=20.0):
        """The program's exit status once it has ended, which it must within `timeout`."""
        try:
            return self.app.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            # A window still shown means the request did not reach it; none, that the
            # program hangs on its way out.
            shown = any(window_rect(self.weston.screenshot())[2:])
            self.fail("yearcal still runs %.0f s after it was asked to end, its window %s%s"
                      % (timeout, "still shown" if shown else "gone", self._output()))

    def _output(self):
        text = self.app.output()
        return "\nprogram output:\n" + text if text else ""


def steady(last, picture):
    """The window as it stays between two screenshots, or None while it changes.

    An active window's text caret blinks (half a second on, half off), and screenshots
    come at about that pace, so two in a row may never agree on it. Two pictures that
    differ in one or two columns only, as a caret is drawn, count as steady: the one
    kept is where the changed pixels match their neighbours, as the background behind a
    caret does."""
    if picture is None or last is None or (picture.width, picture.height) != (last.width, last.height):
        return None
    if picture.data == last.data:
        return picture
    changed = last.changed_pixels(picture)
    if len({x for x, _ in changed}) > 2:
        return None
    return without_caret(last, picture, changed)


def painted(factor=1):
    def check(picture):
        logical = sample(picture, factor) if factor > 1 else picture
        origin = client_origin(logical, x11_picture())
        return origin is not None and all(all(v.header) for v in
                                          read_months(crop(logical, *origin, CONTROLS_RIGHT, CONTROLS_BOTTOM)))
    return check


# Each way of ending is tried several times over: Qt's teardown once hung the program in
# about one end of ten.
ROUNDS = 4


class StartUp(WaylandEndToEnd):
    """All twelve months of a pinned date, as the X11 picture shows them, in a window of
    the designed size that includes the toolkit's own title bar."""

    def test_months_size_and_picture(self):
        reference = x11_picture()
        with self.running():
            window = self.window(painted(), "twelve painted grids")
            self.assertEqual((window.width, window.height), (WINDOW_WIDTH, WINDOW_HEIGHT),
                             "the whole window, title bar included, is the designed size")
            origin = client_origin(window, reference)
            client = crop(window, *origin, CONTROLS_RIGHT, CONTROLS_BOTTOM)
            views = read_months(client)
            want = expected_year(2025, 15)
            self.assertEqual(views, want, describe(views, want))
            self.assertTrue(same_except(client, crop(reference, 0, 0, CONTROLS_RIGHT, CONTROLS_BOTTOM),
                                        FIELD_EDIT), "the client area differs from the X11 picture")
            self.assertEqual(self.app.output(), "", "the program printed something")


class Scale2(WaylandEndToEnd):
    """At output scale 2 the window has the same layout at twice the pixels, and every
    grid line is drawn in whole device pixels: each of its pixels a 2 x 2 block of the
    colour it has at scale 1, with no blended edge."""

    def test_twice_the_pixels_sharp(self):
        with self.running(scale=1):
            one = self.window(painted(), "twelve painted grids at scale 1")
        origin = client_origin(one, x11_picture())
        want = expected_year(2025, 15)

        def same_layout(two):
            return (two.width, two.height) == (2 * one.width, 2 * one.height) and \
                read_months(crop(sample(two, 2), *origin, CONTROLS_RIGHT, CONTROLS_BOTTOM)) == want
        with self.running(scale=2):
            two = self.window(same_layout, "the same window at twice the pixels")
        blended = sorted((x, y) for x, y in grid_lines(origin)
                         if any(two.pixel(2 * x + i, 2 * y + j) != one.pixel(x, y)
                                for i in (0, 1) for j in (0, 1)))
        self.assertEqual(blended, [], "grid line pixels not drawn whole at scale 2")


class Closing(WaylandEndToEnd):
    """SIGTERM ends the run with 0, printing and writing nothing."""

    def test_sigterm(self):
        for round in range(ROUNDS):
            with self.subTest(round=round), self.running():
                self.window(painted(), "twelve painted grids")
                before = snapshot(self.app.home), snapshot(self.app.workdir)
                self.app.proc.send_signal(signal.SIGTERM)
                self.assertEqual(self.ended(), 0, self._output())
                self.assertEqual((snapshot(self.app.home), snapshot(self.app.workdir)), before,
                                 "files written in HOME or the working directory")
                self.assertEqual(self.app.output(), "", "the program printed something")


class DisplayLoss(WaylandEndToEnd):
    """The compositor going away (log-off ends it; so does a crash) ends the run with 0
    and prints nothing, as the X server's end does."""

    def test_compositor_goes_away(self):
        for signum in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=signum.name), self.running():
                self.window(painted(), "twelve painted grids")
                self.weston.proc.send_signal(signum)
                self.weston.proc.wait(10)
                self.assertEqual(self.app.proc.wait(10), 0, self._output())
                self.assertEqual(self.app.output(), "", "the program printed something")


class CloseRequest(WaylandEndToEnd):
    """The compositor's close request (xdg_toplevel.close, as a desktop's window list or
    close shortcut sends it) ends the run with 0, printing nothing. Weston sends it from
    a module of the tests' on SIGUSR1, to every window."""

    MODULE = os.environ.get("YEARCAL_WESTON_CLOSE_MODULE", "")

    def test_close_request(self):
        self.assertTrue(os.path.isfile(self.MODULE), "set YEARCAL_WESTON_CLOSE_MODULE")
        for round in range(ROUNDS):
            with self.subTest(round=round), self.running(modules=[self.MODULE]):
                self.window(painted(), "twelve painted grids")
                self.weston.proc.send_signal(signal.SIGUSR1)
                self.assertEqual(self.ended(), 0, self._output())
                self.assertEqual(self.app.output(), "", "the program printed something")


if __name__ == "__main__":
    if not os.path.isfile(EXE):
        sys.exit("set YEARCAL_EXE to the yearcal executable")
    unittest.main(verbosity=2)
