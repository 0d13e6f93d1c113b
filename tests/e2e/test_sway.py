# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests on Wayland with a seat: the shipped yearcal on Qt's wayland platform
in a private sway, typed at and clicked through the tests' virtual keyboard and pointer,
read back from the compositor's screenshots at the place the compositor reports.

sway draws the title bar itself (server-side decorations), so the window's client area
is the designed 648 x 456 and the picture in it is the X11 one.

Usage: YEARCAL_EXE=build/yearcal YEARCAL_VIRTUAL_SEAT=build/.../virtual_seat \
       python3 -B test_sway.py [TestClass ...]
"""

import contextlib
import math
import os
import signal
import subprocess
import sys
import time
import unittest

from screen_reading import describe, expected_year, read_months
from sway import Sway
from test_wayland import (CONTROLS_BOTTOM, CONTROLS_RIGHT, LOCALE, ROUNDS, grid_lines, sample, steady,
                          x11_picture)
from test_yearcal import START, UP_BUTTON, day_centre, snapshot
from wsession import WaylandYearcal, crop

from xsession import WINDOW_HEIGHT, WINDOW_WIDTH, Image

EXE = os.environ.get("YEARCAL_EXE", "")


def months(picture):
    return read_months(crop(picture, 0, 0, CONTROLS_RIGHT, CONTROLS_BOTTOM))


def as_on_x11(picture):
    """Whether the client area is exactly the X11 picture: active, its year selected."""
    return picture.data == x11_picture().data


class SwayEndToEnd(unittest.TestCase):
    exe = EXE

    @contextlib.contextmanager
    def running(self, date=START, scale=1):
        with Sway(scale=scale) as sway:
            # The launcher starts the program from the libexec folder beside it.
            exe = sway.runnable(self.exe, companions=[os.path.join("libexec", "yearcal", "yearcal")])
            app = WaylandYearcal(sway, exe, date=date, locale=LOCALE)
            try:
                self.sway, self.app = sway, app
                yield app
            finally:
                app.stop()

    def window(self, condition, what, timeout=30.0, device_pixels=False):
        """The client area's picture once the compositor reports the window at a place,
        the picture there stays the same between two screenshots and `condition` holds
        for it (in logical pixels, every scale-th pixel, unless device_pixels). The
        place is kept as self.area."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            if self.app.proc.poll() is not None:
                self.fail("yearcal ended with %s%s" % (self.app.proc.returncode, self._output()))
            area = self.sway.client_area(self.app.proc.pid)
            picture = None
            if area is not None:
                scale = self.sway.scale
                shot = self.sway.screenshot()
                picture = crop(shot, *(round(scale * v) for v in area))
                if scale != 1 and not device_pixels:
                    picture = sample(picture, scale)
            still = steady(last[1], picture) if last is not None and last[0] == area else None
            if still is not None and condition(still):
                self.area = area
                return still
            last = area, picture
        self.fail("%s was not shown within %.0f s%s" % (what, timeout, self._output()))

    def at(self, point):
        """A point of the client area in layout coordinates."""
        return self.area[0] + point[0], self.area[1] + point[1]

    def expect(self, year, days, what):
        want = expected_year(year, days)
        self.sway.seat.move_away()
        self.window(lambda picture: months(picture) == want, "year %d %s" % (year, what))

    def close_request(self):
        """The compositor's close request to the window, as sway's kill binding sends it
        (xdg_toplevel.close)."""
        self.sway.command("[pid=%d] kill" % self.app.proc.pid)

    def ended(self, timeout=20.0):
        try:
            return self.app.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail("yearcal still runs %.0f s after it was asked to end%s" % (timeout, self._output()))

    def _output(self):
        text = self.app.output()
        return "\nprogram output:\n" + text if text else ""


class StartUp(SwayEndToEnd):
    """The window's client area is the designed size and shows what it shows on X11,
    active with its year selected; the program prints nothing."""

    def test_client_area(self):
        with self.running():
            self.sway.seat.move_away()
            picture = self.window(as_on_x11, "the window as on X11 (active, year selected)")
            self.assertEqual(self.area[2:], (WINDOW_WIDTH, WINDOW_HEIGHT), "the client area's size")
            want = expected_year(2025, 15)
            self.assertEqual(months(picture), want, describe(months(picture), want))
            self.assertEqual(self.app.output(), "", "the program printed something")


QT_VERSION = tuple(int(n) for n in os.environ.get("YEARCAL_QT_VERSION", "0").split("."))

# The output scales the program is checked at. Qt's wayland platform takes a fractional
# scale from Qt 6.5 on and draws at it; before, it draws at the next whole scale, which
# the compositor shrinks, blending every line: there only whole scales are checked.
SCALES = (1, 1.25, 1.5, 2) if QT_VERSION >= (6, 5) else (1, 2)

# Where the compositor tells the fractional scale only after the first frame, as sway
# does, Qt's wayland platform up to 6.8 queues the window's new device pixel ratio behind
# the update it asks for at that scale, and in some starts warns of that itself when the
# update comes first. Later versions hand the new ratio over before asking.
SCALE_CHANGE_WARNED = (6, 5) <= QT_VERSION < (6, 9)

# Where the client area is put: a multiple of 4 logical pixels, a whole device pixel at
# each of the scales.
PLACE = (32, 32)

# The year field's sunken frame, and its buttons: the up button, and the down button,
# whose top row is the up button's bottom row.
FIELD = (50, 6, 49, 22)
BUTTONS = [(50 + 31, 6 + 2, 15, 8), (50 + 31, 6 + 2 + 7, 15, 10)]


def bevel_pixels(rect):
    """The pixels of a two-pixel bevel or frame."""
    x, y, w, h = rect
    return {(px, py) for py in range(y, y + h) for px in range(x, x + w)
            if min(px - x, py - y, x + w - 1 - px, y + h - 1 - py) <= 1}


def device_span(v, scale):
    """The device pixels a design pixel's row or column v covers at `scale`: from its
    edge rounded to its far edge rounded, halves up, as Qt's painter rounds a fill of
    whole design pixels. At a whole scale `scale` pixels; at 1.25 and 1.5 one or two."""
    return range(math.floor(v * scale + 0.5), math.floor((v + 1) * scale + 0.5))


def design_pixels(picture, scale):
    """The client area in design pixels: each one the first device pixel it covers."""
    width, height = round(picture.width / scale), round(picture.height / scale)
    data = bytearray()
    for y in range(height):
        row = device_span(y, scale)[0]
        for x in range(width):
            data += bytes(picture.pixel(device_span(x, scale)[0], row))
    return Image(width, height, bytes(data))


class OutputScales(SwayEndToEnd):
    """At each output scale the window keeps its layout, all twelve months show, and
    every line of the design, the grids' lines and frames, the year field's frame and
    its buttons' bevels, is whole device pixels of its colour in the X11 picture (at 2
    each pixel a 2 x 2 block; at 1.25 and 1.5 one or two device pixels a side, none
    blended, none lost). The program prints nothing."""

    def test_lines_whole_at_every_scale(self):
        reference = x11_picture()
        want = expected_year(2025, 15)
        lines = grid_lines((0, 0)) | bevel_pixels(FIELD) | set().union(*(bevel_pixels(b) for b in BUTTONS))
        for scale in SCALES:
            with self.subTest(scale=scale), self.running(scale=scale):
                self.sway.seat.move_away()
                self.put_on_whole_pixels()
                picture = self.window(lambda p: months(design_pixels(p, scale)) == want,
                                      "twelve months at scale %s" % scale, device_pixels=True)
                self.assertEqual(self.area[:2], PLACE, "where the client area lies")
                self.assertEqual((picture.width, picture.height),
                                 (round(scale * WINDOW_WIDTH), round(scale * WINDOW_HEIGHT)))
                blended = sorted((x, y) for x, y in lines
                                 if any(picture.pixel(i, j) != reference.pixel(x, y)
                                        for i in device_span(x, scale) for j in device_span(y, scale)))
                self.assertEqual(blended, [], "design pixels of lines not drawn whole in their colour")
                with self.subTest(check="nothing printed"):
                    if SCALE_CHANGE_WARNED and scale != int(scale):
                        self.skipTest("Qt %s warns of its own late scale change"
                                      % ".".join(map(str, QT_VERSION)))
                    self.assertEqual(self.app.output(), "", "the program printed something")

    def put_on_whole_pixels(self):
        """Moves the window so that its client area starts at PLACE and waits until the
        compositor reports it there. sway centres a floating window again when its size
        first settles, so it is moved again for as long as it lies elsewhere."""
        deadline = time.monotonic() + 30
        moved_from = None
        while True:
            if self.app.proc.poll() is not None:
                self.fail("yearcal ended with %s%s" % (self.app.proc.returncode, self._output()))
            area = self.sway.client_area(self.app.proc.pid)
            if area is not None and area[:2] == PLACE:
                return
            if time.monotonic() > deadline:
                self.fail("the window was not put at %s but at %s%s" % (PLACE, area, self._output()))
            if area is not None and area != moved_from:
                self.sway.place(self.app.proc.pid, *PLACE)
                moved_from = area


class Input(SwayEndToEnd):
    """Typing a year, clicking a day and the up button work through a real seat, and the
    compositor's close request then ends the run with 0, printing nothing. 1999 is
    typed since none of its tails (999, 99, 9) has its calendar: a lost key shows."""

    def test_typing_clicking_and_closing(self):
        with self.running():
            seat = self.sway.seat
            seat.move_away()
            self.window(as_on_x11, "the window as on X11 (active, year selected)")
            seat.type("1999")
            self.expect(1999, 15, "after typing 1999")
            seat.click(*self.at(day_centre(5, 1999, 20)))
            self.expect(1999, [15] * 4 + [20] + [15] * 7, "after a click on 20 May")
            seat.click(*self.at(UP_BUTTON))
            self.expect(2000, [15] * 4 + [20] + [15] * 7, "after a click on the up button")
            seat.key("Down")
            self.expect(1999, [15] * 4 + [20] + [15] * 7, "after the Down key")
            self.close_request()
            self.assertEqual(self.ended(), 0, self._output())
            self.assertEqual(self.app.output(), "", "the program printed something")


class CloseRequest(SwayEndToEnd):
    """The compositor's close request ends the run with 0, writing and printing nothing,
    round after round."""

    def test_close_request(self):
        for round in range(ROUNDS):
            with self.subTest(round=round), self.running():
                self.sway.seat.move_away()
                self.window(lambda picture: all(all(v.header) for v in months(picture)), "twelve painted grids")
                before = snapshot(self.app.home), snapshot(self.app.workdir)
                self.close_request()
                self.assertEqual(self.ended(), 0, self._output())
                self.assertEqual((snapshot(self.app.home), snapshot(self.app.workdir)), before,
                                 "files written in HOME or the working directory")
                self.assertEqual(self.app.output(), "", "the program printed something")


class DisplayLoss(SwayEndToEnd):
    """The compositor going away ends the run with 0 and prints nothing."""

    def test_compositor_goes_away(self):
        for signum in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=signum.name), self.running():
                self.window(lambda picture: all(all(v.header) for v in months(picture)), "twelve painted grids")
                self.sway.proc.send_signal(signum)
                self.sway.proc.wait(20)
                self.assertEqual(self.ended(), 0, self._output())
                self.assertEqual(self.app.output(), "", "the program printed something")


if __name__ == "__main__":
    if not os.path.isfile(EXE):
        sys.exit("set YEARCAL_EXE to the yearcal executable")
    unittest.main(verbosity=2)
