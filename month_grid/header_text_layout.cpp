// SPDX-License-Identifier: GPL-3.0-or-later
// Measures weekday names' ink and places them in the header cells.
#include "month_grid/header_text_layout.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "qt_support/one_line_layout.hpp"

namespace month_grid {

namespace {

QRect drawnInk(const QFont& font, const QTextLayout& laidOut, int advance) {
    if (laidOut.text().isEmpty())
        return {};
    const QFontMetrics metrics(font);
    // Room for bearings and marks on every side of the line.
    const int margin = metrics.height();
    const QSize size(advance + 2 * margin, 3 * metrics.height());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        laidOut.draw(&p, QPoint(margin, margin));
    }
    int left = size.width(), right = -1, top = size.height(), bottom = -1;
    // A row with no ink is all zero bytes (transparent, premultiplied): most rows are.
    const std::vector<uchar> blank(std::size_t(size.width()) * sizeof(QRgb), 0);
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::memcmp(line, blank.data(), blank.size()) == 0)
            continue;
        // Each row from both ends: only its first and last inked pixels count.
        int first = 0;
        while (first < size.width() && qAlpha(line[first]) == 0)
            ++first;
        if (first == size.width())
            continue;
        int last = size.width() - 1;
        while (qAlpha(line[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        // Left and right every trace counts, so that the free column beside the cell's
        // edge stays untouched; a row counts where something in it is visible.
        if (std::any_of(line + first, line + last + 1, [](QRgb px) { return qAlpha(px) > kInvisibleAlpha; })) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0 || bottom < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(-margin, -margin);
}

struct Measured {
    QFont font;
    QString text;
    int advance = 0;
    std::optional<QRect> ink;
    // The shaped text, kept until its ink is drawn.
    std::unique_ptr<QTextLayout> laidOut;
};

Measured& measured(const QFont& font, const QString& text) {
    // A handful of fonts and some thirty names in a run.
    static std::vector<Measured> kept;
    for (Measured& m : kept)
        if (m.text == text && sameFont(m.font, font))
            return m;
    if (kept.size() >= 256)
        kept.clear();
    // One shaping gives the advance and the glyphs drawn.
    auto laidOut = std::make_unique<QTextLayout>();
    qt_support::layOutOneLine(*laidOut, text, font);
    const int advance = qt_support::roundedAdvance(*laidOut);
    kept.push_back({font, text, advance, std::nullopt, std::move(laidOut)});
    return kept.back();
}

}  // namespace

int advance(const QFont& font, const QString& text) { return measured(font, text).advance; }

Measure measure(const QFont& font, const QString& text) {
    Measured& m = measured(font, text);
    if (!m.ink) {
        m.ink = drawnInk(font, *m.laidOut, m.advance);
        m.laidOut.reset();
    }
    return {*m.ink, m.advance};
}

int headerLeft(const QRect& ink, int advance, int cellWidth) {
    const int centred = centredLeft(cellWidth, advance);
    if (ink.isEmpty() || overreach(ink, centred, cellWidth) == 0 || ink.width() > cellWidth - 4)
        return centred;
    return centred + std::max(2 - (centred + ink.left()), 0) - std::max(centred + ink.right() - (cellWidth - 3), 0);
}

int overreach(const QRect& ink, int left, int cellWidth) {
    if (ink.isEmpty())
        return 0;
    return std::max({0, 2 - (left + ink.left()), left + ink.right() - (cellWidth - 3)});
}

int lift(const QFont& font, QSize cell, const std::vector<QString>& names) {
    std::vector<int> tops, bottoms;
    for (const QString& name : names) {
        const QRect ink = inkBox(font, name);
        if (ink.isEmpty())
            continue;
        tops.push_back(ink.top());
        bottoms.push_back(ink.bottom());
    }
    if (tops.empty())
        return 0;
    auto median = [](std::vector<int>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const int top = centredTop(cell.height(), QFontMetrics(font).height());
    // Rows 0 and height - 1 are the raised edge; the row above the shadow stays free.
    const int wanted = top + median(bottoms) - (cell.height() - 3);
    const int room = top + *std::min_element(tops.begin(), tops.end()) - 1;
    return std::max(0, std::min(wanted, room));
}

namespace {

// How far ink on rows top .. bottom of a line of the font moves up to lie centred on the
// rows inside the raised edge.
int centringLift(const QFont& font, QSize cell, int top, int bottom) {
    const int span = bottom - top + 1;
    const int lastRow = span <= cell.height() - 3 ? cell.height() - 3 : cell.height() - 2;
    const int wantedTop = 1 + std::max(0, lastRow - span) / 2;
    return centredTop(cell.height(), QFontMetrics(font).height()) + top - wantedTop;
}

}  // namespace

std::vector<int> inkCentredLifts(const QFont& font, QSize cell, const std::vector<QString>& names) {
    std::vector<QRect> inks;
    int top = INT_MAX, bottom = INT_MIN;
    for (const QString& name : names) {
        inks.push_back(inkBox(font, name));
        if (inks.back().isEmpty())
            continue;
        top = std::min(top, inks.back().top());
        bottom = std::max(bottom, inks.back().bottom());
    }
    if (bottom < top)
        return std::vector<int>(names.size(), 0);
    std::vector<int> lifts(names.size(), centringLift(font, cell, top, bottom));
    if (bottom - top + 1 <= cell.height() - 2)
        return lifts;
    for (std::size_t i = 0; i < inks.size(); ++i)
        if (!inks[i].isEmpty())
            lifts[i] = centringLift(font, cell, inks[i].top(), inks[i].bottom());
    return lifts;
}

}  // namespace month_grid
