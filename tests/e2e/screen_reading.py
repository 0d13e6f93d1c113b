# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the twelve month grids back from a picture of the window, and computes what
they should show with Python's own calendar (proleptic Gregorian, weeks from Sunday).

A grid is 129 x 89 at its stored place with a 2-pixel frame; its cells are 17 x 11 at
x = 18k, y = 12k inside the frame, row 0 being the weekday header and rows 1 to 6 the
weeks. A cell is read as its fill (the colour most of its pixels have) and whether it
holds ink (pixels far from that fill: text, or the dotted focus rectangle).
"""

import calendar
from collections import Counter

GRID_ORIGINS = [  # Cal1 .. Cal12, window client coordinates
    (16, 72), (160, 72), (304, 72), (448, 72),
    (16, 184), (160, 184), (304, 184), (448, 184),
    (16, 296), (160, 296), (304, 296), (456, 296),
]
FRAME = 2
CELL_WIDTH, CELL_HEIGHT = 17, 11
COLUMN_PITCH, ROW_PITCH = 18, 12
INK_DISTANCE = 150   # sum of channel differences from the fill
INK_PIXELS = 3       # fewer than this is noise, not a glyph

_MONTHS = calendar.Calendar(firstweekday=calendar.SUNDAY)


def cell_rect(grid, column, row):
    """The cell's rectangle (x, y, width, height) in the window; grid 0 is Cal1."""
    left, top = GRID_ORIGINS[grid]
    return (left + FRAME + COLUMN_PITCH * column, top + FRAME + ROW_PITCH * row,
            CELL_WIDTH, CELL_HEIGHT)


def cell_centre(grid, column, row):
    x, y, w, h = cell_rect(grid, column, row)
    return x + w // 2, y + h // 2


def _distance(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])


def read_cell(image, grid, column, row):
    x0, y0, w, h = cell_rect(grid, column, row)
    pixels = [image.pixel(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]
    fill = Counter(pixels).most_common(1)[0][0]
    ink = sum(1 for p in pixels if _distance(p, fill) > INK_DISTANCE)
    return fill, ink >= INK_PIXELS


class MonthView:
    """What one grid shows: which body cells hold text and which are highlighted.

    `text` and `highlighted` are 6 rows of 7 booleans (body rows 1..6); `header` is
    the 7 header cells' ink.
    """

    def __init__(self, header, text, highlighted):
        self.header, self.text, self.highlighted = header, text, highlighted

    def __eq__(self, other):
        return (self.header, self.text, self.highlighted) == \
            (other.header, other.text, other.highlighted)

    def selected_cells(self):
        return [(c, r + 1) for r in range(6) for c in range(7) if self.highlighted[r][c]]

    def rows(self):
        """Text art: # text, * highlighted text, ! highlighted empty, . empty."""
        marks = {(True, False): "#", (True, True): "*", (False, True): "!", (False, False): "."}
        head = "".join("h" if h else "." for h in self.header)
        return [head] + ["".join(marks[(self.text[r][c], self.highlighted[r][c])]
                                 for c in range(7)) for r in range(6)]


def read_months(image):
    """The twelve MonthViews of a window picture.

    The body background is the fill most body cells share; a body cell filled in any
    other colour is highlighted (the palette's Highlight), whatever that colour is.
    """
    cells = [[[read_cell(image, g, c, r) for c in range(7)] for r in range(7)]
             for g in range(12)]
    body = Counter(cells[g][r][c][0] for g in range(12) for r in range(1, 7)
                   for c in range(7)).most_common(1)[0][0]
    views = []
    for g in range(12):
        header = tuple(cells[g][0][c][1] for c in range(7))
        text = tuple(tuple(cells[g][r][c][1] for c in range(7)) for r in range(1, 7))
        lit = tuple(tuple(_distance(cells[g][r][c][0], body) > INK_DISTANCE
                          for c in range(7)) for r in range(1, 7))
        views.append(MonthView(header, text, lit))
    return views


def highlight_colours(image, views):
    """The fills of all highlighted cells (one colour when all is well)."""
    return {read_cell(image, g, c, r)[0]
            for g, view in enumerate(views) for c, r in view.selected_cells()}


def year_field_selected(image, views):
    """Whether the year field shows selected text: Highlight pixels in its edit area
    (the field is 49 x 22 at 50,6; its buttons take the right 18 columns)."""
    colours = highlight_colours(image, views)
    return len(colours) == 1 and sum(
        1 for y in range(8, 26) for x in range(52, 80) if image.pixel(x, y) in colours) > 20


def month_layout(year, month):
    """Day numbers by body row and column (0 = empty), always 6 rows."""
    weeks = _MONTHS.monthdayscalendar(year, month)
    return weeks + [[0] * 7] * (6 - len(weeks))


def expected_month(year, month, selected_day):
    layout = month_layout(year, month)
    return MonthView(
        (True,) * 7,
        tuple(tuple(d != 0 for d in week) for week in layout),
        tuple(tuple(d == selected_day for d in week) for week in layout))


def expected_year(year, selected_days):
    """The twelve views for a year; selected_days is one day for all, or twelve."""
    if isinstance(selected_days, int):
        selected_days = [selected_days] * 12
    return [expected_month(year, m + 1, selected_days[m]) for m in range(12)]


def shows_year(views, year):
    """Whether the grids show January..December of `year` (text only, not highlight)."""
    return all(v.text == e.text for v, e in
               zip(views, expected_year(year, 0)))


def selected_days(views, year):
    """The day highlighted in each grid, read through `year`'s layouts (None: not one)."""
    days = []
    for m, view in enumerate(views):
        cells = view.selected_cells()
        layout = month_layout(year, m + 1)
        days.append(layout[cells[0][1] - 1][cells[0][0]] or None if len(cells) == 1 else None)
    return days


def describe(views, expected=None):
    """Side-by-side text art of the grids (and what was expected), for failure messages."""
    lines = []
    for g, view in enumerate(views):
        seen = view.rows()
        want = expected[g].rows() if expected else [""] * 7
        lines.append("Cal%d%s" % (g + 1, "   seen     expected" if expected else ""))
        lines += ["  %s  %s" % (s, w) for s, w in zip(seen, want)]
    return "\n".join(lines)
