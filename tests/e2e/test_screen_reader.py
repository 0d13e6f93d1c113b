# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests for screen readers: the shipped yearcal on a private AT-SPI bus
(at-spi2-core), read by a long-running pyatspi client that caches names as Orca does.

Usage: YEARCAL_EXE=build/yearcal python3 -B test_screen_reader.py [TestClass ...]
"""

import contextlib
import datetime
import os
import sys
import time
import unittest

from accessibility_bus import AccessibilityBus, alive
from screen_reader import ScreenReaderClient
from screen_reading import month_layout, read_months, shows_year
from xsession import XServer, Yearcal

EXE = os.environ.get("YEARCAL_EXE", "")
# The Qt the program is built with: its selection interface for tables came with 6.5.
QT_VERSION = tuple(int(n) for n in os.environ.get("YEARCAL_QT_VERSION", "0").split("."))
SELECTION_INTERFACE = QT_VERSION >= (6, 5)
TREE_YEAR = 2025  # the year shown while the whole tree is read

# The grids' captions, which name the tables, as the window shows them.
CAPTIONS = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август",
            "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"]
# A day cell's name in the C locale the program runs in (Qt's long date format).
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


def day_name(year, month, day):
    weekday = WEEKDAYS[datetime.date(year, month, day).weekday()]
    return "%s, %d %s %d" % (weekday, day, MONTHS[month - 1], year)


def body_names(year, month):
    """The 42 day cells' names, row by row ("" where no day falls)."""
    return [day_name(year, month, d) if d else "" for week in month_layout(year, month)
            for d in week]


class ReaderSession(unittest.TestCase):
    """Starts Xvfb, the buses, the client and the program per case."""

    @contextlib.contextmanager
    def running(self, date, extra_env=None):
        with XServer() as server:
            with AccessibilityBus(server.display) as bus:
                with ScreenReaderClient(bus) as reader:
                    app = Yearcal(server, EXE, date=date,
                                  extra_env=dict(bus.env(), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                                 **(extra_env or {})))
                    try:
                        self.server, self.app, self.reader = server, app, reader
                        reader.ask("app", name="yearcal", timeout=20)
                        yield
                    finally:
                        app.stop()
                started = bus.pids()
        # No bus, launcher or registry outlives the case.
        self.assertEqual([pid for pid in started if alive(pid)], [])

    def wait_for_year(self, year, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not shows_year(read_months(self.server.grab()), year):
            if time.monotonic() > deadline:
                self.fail("the grids never showed %d" % year)
            time.sleep(0.05)



class ScreenReader(ReaderSession):
    """What a screen reader hears of the grids and reads of the whole window."""

    def read_grid(self, month):
        """All 49 cells of a grid as the client reads them now: their names, and which
        one is selected (its index)."""
        cells = [self.reader.ask("cell", table=CAPTIONS[month - 1], row=r, column=c)
                 for r in range(7) for c in range(7)]
        selected = [i for i, cell in enumerate(cells) if "selected" in cell["states"]]
        return [cell["name"] for cell in cells], selected

    def test_cells_tell_their_new_dates(self):
        # The client reads every cell of two grids (caching names and states), the year
        # changes in the program, and the same cell objects are read again.
        with self.running("2032-03-20"):
            before = {m: self.read_grid(m) for m in (2, 3)}
            for month, (names, selected) in before.items():
                self.assertEqual(names[7:], body_names(2032, month))
                self.assertEqual(selected, [names.index(day_name(2032, month, 20))])
                # The table tells the same day as selected, where Qt lets it.
                told = self.reader.ask("selection", table=CAPTIONS[month - 1])["names"]
                self.assertEqual(told, [day_name(2032, month, 20)] if SELECTION_INTERFACE else None)
            self.app.key("Up")
            self.wait_for_year(2033)
            told = self.reader.ask("sync")["name_events"]
            after = {m: self.read_grid(m) for m in before}
            for month, (names, selected) in after.items():
                self.assertEqual(names[:7], before[month][0][:7], "the weekday headers")
                self.assertEqual(names[7:], body_names(2033, month))
                self.assertEqual(selected, [names.index(day_name(2033, month, 20))])
            # Where the client read the 20th of March, it now reads the 19th.
            cell = before[3][0].index("Saturday, 20 March 2032")
            self.assertEqual(after[3][0][cell], "Saturday, 19 March 2033")
            # One name change was heard for each cell read whose name changed, no more.
            renamed = sum(b != a for m in before for b, a in zip(before[m][0], after[m][0]))
            self.assertEqual(told, renamed)

    def test_every_object_has_a_name(self):
        with self.running("%d-03-15" % TREE_YEAR):
            tree = self.reader.ask("tree")["tree"]
        # The window is a frame named by its title, as readers announce windows.
        self.assertEqual([(w["role"], w["name"]) for w in tree["children"]], [("frame", "Form1")])
        unnamed = []
        self.walk(tree, [], unnamed)
        self.assertEqual(unnamed, [], "objects without a name")

    def walk(self, node, path, unnamed, table_month=None, index=None):
        """Collects every object with an empty name but for the two kinds that have none
        by nature: containers that only lay out named controls, and grid cells on which
        no day falls (screen readers call those blank themselves)."""
        here = path + ["%s %r" % (node["role"], node["name"])]
        if not node["name"] and not self.is_layout_container(node) and \
                not self.is_blank_cell(node, table_month, index):
            unnamed.append(" / ".join(here) + " %s" % node["states"])
        month = CAPTIONS.index(node["name"]) + 1 \
            if node["role"] == "table" and node["name"] in CAPTIONS else None
        for i, child in enumerate(node["children"]):
            self.walk(child, here, unnamed, month, i)

    def is_layout_container(self, node):
        return (node["role"] == "filler" and node["children"] and "focusable" not in node["states"]
                and all(c["name"] or self.is_layout_container(c) for c in node["children"]))

    @staticmethod
    def is_blank_cell(node, month, index):
        if node["role"] != "table cell" or month is None or index < 7:
            return False
        return month_layout(TREE_YEAR, month)[index // 7 - 1][index % 7] == 0


# Known ahead of support: on Debian testing (Qt 6.11) the program sends the cells'
# focus and selection signals as before, but the client's AT-SPI library hands them on
# as "defunct" states of the cells (and 470 more of those on a year change), so a
# reader there hears neither. When these pass there, drop the mark.
KNOWN_AHEAD = unittest.expectedFailure if QT_VERSION >= (6, 11) else (lambda test: test)


class ScreenReaderGrid(ReaderSession):
    """What a reader is told as the user moves into and within the grids, and how much a
    year change tells it."""

    def heard_until_focus(self, name, timeout=10.0):
        """The events heard until the object named `name` takes the focus (all of them,
        up to and with that one)."""
        heard, deadline = [], time.monotonic() + timeout
        while True:
            self.reader.ask("sync")
            heard += self.reader.ask("events")["events"]
            for i, event in enumerate(heard):
                if event["type"] == "object:state-changed:focused" and event["detail"][0] == 1 \
                        and event["name"] == name:
                    return heard[:i + 1]
            if time.monotonic() > deadline:
                self.fail("%r never took the focus: %s" % (name, heard))
            time.sleep(0.05)

    @KNOWN_AHEAD
    def test_entering_a_grid_lands_on_its_selected_day(self):
        # A reader presents a new focus in the context it has moved into: the day is
        # focused and selected, inside a table named by the month; no other object
        # takes the focus on the way.
        with self.running("2025-03-15"):
            self.reader.ask("sync")
            self.reader.ask("events")
            for month in (1, 2):   # from the year field into January, then into February
                self.app.key("Tab")
                day = day_name(2025, month, 15)
                heard = self.heard_until_focus(day)
                landed = heard[-1]
                self.assertEqual(landed["role"], "table cell")
                self.assertEqual(landed["parent"], ["table", CAPTIONS[month - 1]])
                self.assertTrue({"focused", "selected"} <= set(landed["states"]), landed)
                gained = [(e["role"], e["name"]) for e in heard
                          if e["type"] == "object:state-changed:focused" and e["detail"][0] == 1]
                self.assertEqual(gained, [("table", CAPTIONS[month - 1]), ("table cell", day)], heard)

    @KNOWN_AHEAD
    def test_a_refused_page_down_tells_nothing(self):
        # On 8 January 2025, Page Down aims at the last week's Wednesday, where no day
        # falls: the selection stays and nothing is told. Right then tells exactly what
        # it tells from 8 January without the Page Down.
        layout = month_layout(2025, 1)
        column = next(c for week in layout for c, d in enumerate(week) if d == 8)
        self.assertEqual(layout[5][column], 0)
        with self.running("2025-01-08"):
            self.app.key("Tab")
            self.heard_until_focus(day_name(2025, 1, 8))
            told = {}
            for keys in (["Right"], ["Page_Down", "Right"]):
                self.reader.ask("sync")
                self.reader.ask("tally")
                self.app.key(*keys)
                self.heard_until_focus(day_name(2025, 1, 9))
                told[tuple(keys)] = self.reader.ask("tally")["counts"]
                self.app.key("Left")
                self.heard_until_focus(day_name(2025, 1, 8))
            self.assertEqual(told[("Page_Down", "Right")], told[("Right",)])

    @KNOWN_AHEAD
    def test_a_year_change_tells_each_change_once(self):
        # A reader that has read every object hears, for one year change, each cell
        # whose name changed once, each grid's selection move (the day left and the day
        # taken) and its new description, and the field's value and text: nothing else.
        # Newer bridges also tell each table's new layout and, with its selection
        # interface, each selection event as the table's (Qt 6.8 does), at most once.
        with self.running("2026-03-15"):
            self.reader.ask("tree")
            self.app.key("Up")   # leaves the field's text unselected, as typing does
            self.wait_for_year(2027)
            self.reader.ask("tree")
            self.reader.ask("sync")
            self.reader.ask("tally")
            self.app.key("Up")
            self.wait_for_year(2028)
            self.reader.ask("sync")
            counts = self.reader.ask("tally")["counts"]
        renamed = sum(a != b for m in range(1, 13)
                      for a, b in zip(body_names(2027, m), body_names(2028, m)))
        moved = sum(body_names(2027, m).index(day_name(2027, m, 15)) !=
                    body_names(2028, m).index(day_name(2028, m, 15)) for m in range(1, 13))
        expected = {"object:property-change:accessible-name": renamed,
                    "object:state-changed:selected": 2 * moved,
                    "object:property-change:accessible-description": 12,
                    "object:property-change:accessible-value": 1,
                    "object:text-changed:delete": 1, "object:text-changed:insert": 1}
        tables = {"object:model-changed": 12, "object:selection-changed": 2 * moved}
        for kind, most in tables.items():
            self.assertLessEqual(counts.pop(kind, 0), most, kind)
        self.assertEqual(counts, expected)


class ScreenReaderYearField(ReaderSession):
    """The year field is one object to a reader: what typing and the Up key change is told
    by the spin button itself (its text, caret and value), and no other object takes the
    focus, as with Qt's own spin boxes."""

    def test_up_after_typing_is_told_by_the_spin_button(self):
        with self.running("2025-03-15"):
            self.reader.ask("sync")
            self.reader.ask("events")
            self.app.type("2030")
            self.wait_for_year(2030)
            self.app.key("Up")
            self.wait_for_year(2031)
            self.reader.ask("sync")
            heard = self.reader.ask("events")["events"]
            values = [e for e in heard if e["type"].startswith("object:property-change:accessible-value")]
            self.assertTrue(values, "no value change heard: %s" % heard)
            self.assertEqual({e["role"] for e in values}, {"spin button"}, heard)
            texts = [e for e in heard if e["type"].startswith(("object:text-", "focus:",
                                                                  "object:state-changed:focused"))]
            self.assertTrue(texts, "no text change heard: %s" % heard)
            self.assertEqual([e for e in texts if (e["role"], e["name"]) != ("spin button", "Год:")], [],
                             "events from another object than the spin button")


INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
DESKTOP, WINDOW = 0, 1  # AT-SPI's coordinate types
CHAR = 0  # AT-SPI's character boundary

# Calls any client on the accessibility bus may make, with indexes, offsets, points and
# ranges out of bounds: (target, interface, method, arguments).
HOSTILE_CALLS = [("Январь", "Table", m, a) for m, a in [
    ("getRowExtentAt", (7, 0)), ("getRowExtentAt", (-1, 0)), ("getRowExtentAt", (INT_MAX, INT_MIN)),
    ("getColumnExtentAt", (0, 7)), ("getColumnExtentAt", (INT_MIN, INT_MAX)),
    ("isSelected", (7, 7)), ("isSelected", (-1, -1)),
    ("getRowColumnExtentsAtIndex", (49,)), ("getRowColumnExtentsAtIndex", (-1,)),
    ("getRowColumnExtentsAtIndex", (INT_MIN,)), ("getRowColumnExtentsAtIndex", (INT_MAX,)),
    ("getAccessibleAt", (7, 0)), ("getAccessibleAt", (INT_MIN, INT_MIN)),
    ("getIndexAt", (7, 7)), ("getIndexAt", (INT_MAX, INT_MAX)),
    ("getRowAtIndex", (49,)), ("getColumnAtIndex", (INT_MIN,)),
    ("getRowHeader", (7,)), ("getColumnHeader", (7,)), ("getColumnHeader", (-1,)),
    ("getRowDescription", (INT_MAX,)), ("getColumnDescription", (INT_MIN,)),
    ("isRowSelected", (-1,)), ("isColumnSelected", (7,)),
]] + [("Январь", "Component", m, a) for m, a in [
    ("getAccessibleAtPoint", (INT_MIN, INT_MIN, DESKTOP)), ("getAccessibleAtPoint", (INT_MAX, INT_MAX, DESKTOP)),
    ("getAccessibleAtPoint", (INT_MIN, INT_MAX, WINDOW)), ("contains", (INT_MAX, INT_MIN, DESKTOP)),
]] + [("field", "Text", m, a) for m, a in [
    ("getOffsetAtPoint", (INT_MIN, 0, DESKTOP)), ("getOffsetAtPoint", (INT_MAX, 0, DESKTOP)),
    ("getOffsetAtPoint", (INT_MIN, INT_MIN, WINDOW)),
    ("setSelection", (0, 2, INT_MIN)), ("setSelection", (0, INT_MIN, INT_MAX)),
    ("setSelection", (INT_MAX, 0, 1)), ("addSelection", (INT_MAX, INT_MIN)), ("removeSelection", (INT_MIN,)),
    ("getSelection", (INT_MAX,)), ("getText", (INT_MIN, INT_MAX)), ("getText", (INT_MAX, INT_MIN)),
    ("getCharacterExtents", (INT_MAX, DESKTOP)), ("getCharacterExtents", (INT_MIN, WINDOW)),
    ("getRangeExtents", (0, 10 ** 6, DESKTOP)), ("getRangeExtents", (-10 ** 6, 0, WINDOW)),
    ("setCaretOffset", (INT_MIN,)), ("setCaretOffset", (INT_MAX,)),
    ("getTextAtOffset", (INT_MAX, CHAR)), ("getTextBeforeOffset", (INT_MIN, CHAR)),
    ("getTextAfterOffset", (INT_MAX, CHAR)), ("getAttributes", (INT_MAX,)),
]] + [("Январь", "Selection", m, a) for m, a in [
    ("isChildSelected", (49,)), ("isChildSelected", (-1,)), ("getSelectedChild", (1,)),
    ("getSelectedChild", (INT_MIN,)), ("selectChild", (49,)), ("selectChild", (INT_MAX,)),
    ("deselectChild", (-1,)), ("deselectSelectedChild", (INT_MAX,)), ("clearSelection", ()), ("selectAll", ()),
] if SELECTION_INTERFACE] + [("field", "Value", "set_currentValue", (v,)) for v in
      (1e300, -1e300, float("inf"), float("nan"), 2.0 ** 31, -(2.0 ** 31) - 1)]


class HostileClient(ReaderSession):
    """No call from a client, with any arguments, ends the program, reaches undefined
    behaviour in it (the sanitizer reports it) or keeps it from answering: after
    each call the program answers the next within a second. Runs in the sanitizer build
    too, whose options reach the program; on today's date, since the sanitizer's runtime
    must be the first library loaded, before the one that pins a date."""

    SANITIZERS = {name: os.environ[name] for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
                  if name in os.environ}

    def test_hostile_calls(self):
        with self.running(None, extra_env=self.SANITIZERS):
            for target, interface, method, args in HOSTILE_CALLS:
                with self.subTest(target=target, call="%s.%s%r" % (interface, method, args)):
                    self.reader.ask("call", target=target, interface=interface, method=method, args=args)
                    start = time.monotonic()
                    self.reader.ask("sync")
                    self.assertLess(time.monotonic() - start, 1.0, "the program was slow to answer")
                    self.assertIsNone(self.app.proc.poll(), "the program ended: %s" % self.app.output())
                    # Undefined behaviour is reported, where the sanitizer is not told to
                    # stop the program at once. (Qt may warn of a client's bad index.)
                    self.assertNotIn("runtime error", self.app.output())


if __name__ == "__main__":
    if not os.path.isfile(EXE):
        sys.exit("set YEARCAL_EXE to the yearcal executable")
    unittest.main(verbosity=2)
