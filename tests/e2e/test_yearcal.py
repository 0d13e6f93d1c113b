# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests: the shipped yearcal in a private X server, driven with xdotool and
read back from screenshots, against month layouts from Python's calendar module.

Usage: YEARCAL_EXE=build/yearcal python3 -B test_yearcal.py [TestClass ...]
"""

import contextlib
import os
import sys
import time
import unittest

from screen_reading import (cell_centre, describe, expected_year, month_layout,
                            read_months, shows_year, year_field_selected)
from xsession import Image, XServer, Yearcal

EXE = os.environ.get("YEARCAL_EXE", "")
SOURCE_DIR = os.environ.get("YEARCAL_SOURCE_DIR", "")
START = "2025-03-15"  # every case starts on this day unless it says otherwise

# The year field is at (50, 6); its button pair at (31, 2) inside it, 15 x 17, the up
# button its top 8 rows and the down button 10 rows from row 7.
UP_BUTTON = (50 + 31 + 7, 6 + 2 + 4)
DOWN_BUTTON = (50 + 31 + 7, 6 + 2 + 7 + 5)


def day_centre(month, year, day):
    """Where to click for `day` in grid `month` showing `year`."""
    for row, week in enumerate(month_layout(year, month)):
        if day in week:
            return cell_centre(month - 1, week.index(day), row + 1)
    raise ValueError("no day %d in %d-%02d" % (day, year, month))


# Actions on a running program, as table entries.
def key(*keys):
    return lambda app: app.key(*keys)


def typing(text):
    return lambda app: app.type(text)


def click(point):
    return lambda app: app.click(*point)


def hold(point, seconds):
    return lambda app: app.hold(point[0], point[1], seconds)


def click_day(month, year, day):
    return click(day_centre(month, year, day))


class EndToEnd(unittest.TestCase):
    """Starts Xvfb and the program per case; waits on what the screen shows."""

    exe = EXE  # the program under test

    @contextlib.contextmanager
    def running(self, date=START, **options):
        """The program started on `date`, its grids painted; options go to Yearcal."""
        with XServer() as server:
            app = Yearcal(server, self.exe, date=date, **options)
            try:
                self.server, self.app = server, app
                self.wait_for(lambda views: all(all(v.header) for v in views),
                              "twelve painted grids")
                yield app
            finally:
                app.stop()

    def wait_for(self, condition, what, expected=None, timeout=10.0, steady=0.25,
                 field_selected=None):
        """The grids once `condition` holds for them (and the year field's text is
        selected or not, if asked) and they stay so for `steady` s."""
        deadline = time.monotonic() + timeout
        views = None
        while time.monotonic() < deadline:
            image = self.server.grab()
            views = read_months(image)
            if condition(views) and field_selected in (None, year_field_selected(image, views)):
                time.sleep(steady)
                again = read_months(self.server.grab())
                if again == views:
                    return views
                continue
            time.sleep(0.05)
        self.fail("the window never showed %s; it shows:\n%s%s"
                  % (what, describe(views, expected) if views else "nothing", self._output()))

    def expect(self, year, days, what="", field_selected=None):
        """Waits until the grids show `year` with the given selected day(s)."""
        want = expected_year(year, days)
        return self.wait_for(lambda v: v == want, ("year %d %s" % (year, what)).strip(), want,
                             field_selected=field_selected)

    def expect_one_window(self):
        windows = self.app.windows()
        self.assertEqual(len(windows), 1, "windows %s: an error box?%s" % (windows, self._output()))

    def _output(self):
        text = self.app.output() if getattr(self, "app", None) else ""
        return "\nprogram output:\n" + text if text else ""


class StartUp(EndToEnd):
    CASES = [
        # date, year shown, selected day in January..December
        ("2025-03-15", 2025, [15] * 12),
        # Days missing from a month move to its last day; no error box.
        ("2023-01-31", 2023, [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]),
        ("2024-02-29", 2024, [29] * 12),
    ]

    def test_start_date(self):
        for date, year, days in self.CASES:
            with self.subTest(date=date), self.running(date):
                self.expect(year, days)
                self.expect_one_window()


class YearField(EndToEnd):
    CASES = [
        # name, steps of (action, year the grids then show, field text selected?)
        ("Up key", [(key("Up"), 2026, None)]),
        ("Down key twice", [(key("Down", "Down"), 2023, None)]),
        ("typing over the selected year", [(typing("1999"), 1999, False)]),
        # The typed 0 replaces the selection but is no year: the grids stay.
        ("0 is no year; leaving makes it 1", [(typing("0"), 2025, False), (key("Tab"), 1, None)]),
        ("click on the up button", [(click(UP_BUTTON), 2026, None)]),
        ("short press on the down button", [(hold(DOWN_BUTTON, 0.15), 2024, None)]),
    ]

    def test_year_changes(self):
        for name, steps in self.CASES:
            with self.subTest(name), self.running():
                self.expect(2025, 15, "at the start", field_selected=True)
                for action, year, selected in steps:
                    action(self.app)
                    self.expect(year, 15, field_selected=selected)
                self.expect_one_window()

    def test_held_down_button_repeats(self):
        # First repeat 400 ms after the press, then every 100 ms, and one more step on
        # the release: 1.2 s gives about nine. Timers of a loaded machine run late,
        # never early, so the bounds are wider below than above.
        with self.running():
            self.expect(2025, 15)
            hold(DOWN_BUTTON, 1.2)(self.app)
            candidates = range(2025 - 14, 2025)
            views = self.wait_for(lambda v: any(shows_year(v, y) for y in candidates),
                                  "a year before 2025")
            years = [y for y in candidates if shows_year(views, y)]
            self.assertEqual(len(years), 1, "ambiguous layouts: %s" % years)
            steps = 2025 - years[0]
            print("held 1.2 s: %d steps" % steps, file=sys.stderr)
            self.assertGreaterEqual(steps, 6)
            self.assertLessEqual(steps, 11)


class DayPicking(EndToEnd):
    CLICKS = [
        # action, year shown, selected day in January..December
        (click_day(5, 2025, 20), 2025, [15] * 4 + [20] + [15] * 7),
        (click_day(12, 2025, 25), 2025, [15] * 4 + [20] + [15] * 6 + [25]),
        # A picked day stays the grid's day when the year changes.
        (click(UP_BUTTON), 2026, [15] * 4 + [20] + [15] * 6 + [25]),
    ]
    ARROW_KEYS = [
        # keys, then January 2025's selected day (the other grids stay on 15)
        (("Tab", "Right"), 16),
        (("Down",), 23),
        (("Down",), 30),
        (("Down", "Left"), 29),      # row 6 is empty: Down does nothing
        (("Left", "Left"), 27),
        (("Up", "Up", "Up"), 6),
        (("Up", "Right"), 7),        # the cell above 6 is empty
        (("Page_Down", "Left"), 6),  # Page Down from 7 is row 6, empty: stays on 7
    ]

    def test_clicks_on_days(self):
        with self.running():
            for action, year, days in self.CLICKS:
                action(self.app)
                self.expect(year, days)

    def test_arrow_keys_in_a_focused_grid(self):
        with self.running():
            for keys, day in self.ARROW_KEYS:
                self.app.key(*keys)
                self.expect(2025, [day] + [15] * 11, "after " + " ".join(keys))


class Closing(EndToEnd):
    def test_close_ends_with_0_and_writes_nothing(self):
        with self.running():
            before = snapshot(self.app.home), snapshot(self.app.workdir)
            typing("2030")(self.app)
            click_day(3, 2030, 3)(self.app)
            self.expect(2030, [15, 15, 3] + [15] * 9)
            code = self.app.close()
            self.assertEqual(code, 0, self._output())
            self.assertEqual((snapshot(self.app.home), snapshot(self.app.workdir)), before,
                             "files written in HOME or the working directory")
            self.assertEqual(self.app.output(), "", "the program printed something")


class Picture(EndToEnd):
    """docs/screenshot.png is the program as it looks now, in the locale scripts/screenshot
    takes it in."""

    def test_docs_screenshot_is_current(self):
        picture = os.path.join(SOURCE_DIR, "docs", "screenshot.png")
        with self.running(locale="ru_RU.UTF-8"):
            self.expect(2025, 15)
            now = self.server.grab_steady()
        committed = Image.from_file(picture)
        same = (committed.width, committed.height, committed.data) == \
            (now.width, now.height, now.data)
        if not same:
            fresh = os.path.join(os.getcwd(), "screenshot-now.png")
            with open(fresh, "wb") as out:
                out.write(now.png())
            self.fail("the window no longer looks like docs/screenshot.png (now: %s); "
                      "if the change is meant, run scripts/screenshot" % fresh)


def snapshot(top):
    """Every file and directory below `top` with its size and modification time."""
    seen = {}
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, top)] = (st.st_size, st.st_mtime_ns)
    return seen


if __name__ == "__main__":
    if not os.path.isfile(EXE):
        sys.exit("set YEARCAL_EXE to the yearcal executable")
    unittest.main(verbosity=2)
