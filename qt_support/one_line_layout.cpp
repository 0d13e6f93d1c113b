// SPDX-License-Identifier: GPL-3.0-or-later
// One-line text layouts shaped once and drawn many times.
#include "qt_support/one_line_layout.hpp"

#include <QTextOption>

namespace qt_support {

void layOutOneLine(QTextLayout& layout, const QString& text, const QFont& font) {
    layout.setText(text);
    layout.setFont(font);
    // Without it the glyphs are dropped at the end of the layout and shaped again on draw.
    layout.setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

int roundedAdvance(const QTextLayout& layout) {
    return layout.lineCount() == 1 ? qRound(layout.lineAt(0).horizontalAdvance()) : 0;
}

}  // namespace qt_support
