// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where weekday names lie in a grid's header cells: the pixels a text inks, measured by
// drawing it (fallback fonts included, as the grid draws it); whether a name fits its
// cell with a free pixel between its ink and the cell's raised edge on either side; and
// how far the header row's texts are lifted to keep them off the edge's shadow line.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace month_grid {

// Fonts that draw alike and were set alike: QFont's == leaves out which attributes were
// set, which decides what a widget's font takes from its parent.
inline bool sameFont(const QFont& a, const QFont& b) { return a == b && a.resolveMask() == b.resolveMask(); }

// Coverage that no eye sees (under 1/64 of a pixel): the last trace of an antialiased
// curve that some rasterisers leave in the row above an i's or a j's dot. Counted as ink,
// it would cost a whole size where the names fit in every visible pixel.
constexpr int kInvisibleAlpha = 3;

// A text's ink, the pixels it covers when drawn with its top-left at (0, 0) (empty for
// blank text): from its first to its last column with any coverage, and from its first
// to its last row with visible coverage (more than kInvisibleAlpha); and its advance
// width, as QFontMetrics gives it.
struct Measure {
    QRect ink;
    int advance = 0;
};
// Kept for the process: the same names are measured to choose their form, to lift the
// header row and to place them.
Measure measure(const QFont& font, const QString& text);

// The advance alone: the text is shaped but not drawn until its ink is asked for.
int advance(const QFont& font, const QString& text);

// The ink alone.
inline QRect inkBox(const QFont& font, const QString& text) { return measure(font, text).ink; }

// Left of a text of the given advance width centred in a cell of the given width, as the
// grid draws every cell text.
constexpr int centredLeft(int cellWidth, int advance) { return (cellWidth - advance) / 2; }
// Top of a line of the font's height centred in a cell of the given height.
constexpr int centredTop(int cellHeight, int lineHeight) { return (cellHeight - lineHeight) / 2; }

// Left of a header text with the given ink and advance width: centred, unless its ink
// would then reach a column next to the edge (1 or width - 2) and moving it a little
// keeps it between columns 2 and width - 3.
int headerLeft(const QRect& ink, int advance, int cellWidth);

// How many columns the ink of a text drawn at left reaches past columns 2 .. width - 3;
// 0 when it keeps a free pixel between itself and the edge on both sides.
int overreach(const QRect& ink, int left, int cellWidth);

// How many pixels the header row's texts move up from their centred place: just enough
// that the names' typical bottom (the median of the seven) leaves a free row above the
// shadow line, but never so far that any name's top goes under the top edge. One long
// descender (Russian "р") may still reach the shadow line.
int lift(const QFont& font, QSize cell, const std::vector<QString>& names);

// The same for names drawn smaller than the grid's font, whose line no longer matches the
// cell, for each name: the seven names' ink, taken together, centred on the rows inside
// the raised edge, leaving the row above the shadow line free where the ink is short
// enough. Where the names together are taller than those rows (marks above some, below
// others), each name's own ink is centred on them instead, so that each stays whole.
// Negative moves a name down.
std::vector<int> inkCentredLifts(const QFont& font, QSize cell, const std::vector<QString>& names);

}  // namespace month_grid
