// SPDX-License-Identifier: GPL-3.0-or-later
// What a paste puts into the year field: its first line, cut at a whole character.
#include "year_field/pasted_text.hpp"

#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace year_field {

QString pastedText(const QString& clipboard, qsizetype room) {
    // The field holds one line: of several pasted lines the first is kept.
    const auto lineEnd = std::find_if(clipboard.begin(), clipboard.end(),
                                      [](QChar c) { return c == u'\n' || c == u'\r'; });
    const QStringView line = QStringView(clipboard).left(lineEnd - clipboard.begin());
    if (line.size() <= room)
        return line.toString();
    // Whether `room` is a boundary depends on the characters up to it and the one after
    // it only, so a long paste is not scanned as a whole.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line.left(room + 1));
    graphemes.setPosition(room);
    const qsizetype cut = graphemes.isAtBoundary() ? room : graphemes.toPreviousBoundary();
    return line.left(std::max<qsizetype>(0, cut)).toString();
}

}  // namespace year_field
