// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text laid out once as one line from the top left, its glyphs kept for later draws:
// one shaping gives both its advance and the glyphs QLabel or a static text would draw.
#include <QFont>
#include <QString>
#include <QTextLayout>

namespace qt_support {

// Lays text out in font as a single unwrapped, left-aligned line at (0, 0).
void layOutOneLine(QTextLayout& layout, const QString& text, const QFont& font);

// The line's advance rounded to whole pixels, as QFontMetrics::horizontalAdvance gives
// it for the same text and font; 0 for a layout without a line.
int roundedAdvance(const QTextLayout& layout);

}  // namespace qt_support
