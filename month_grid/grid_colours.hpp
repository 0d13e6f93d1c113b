// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours a month grid paints with, by what they colour: the palette's active group
// whether or not the window is active, as the platform's month grid does.
#include <QColor>
#include <QPalette>

namespace month_grid {

struct GridColours {
    QRgb body = 0;             // the day cells and what no cell covers
    QRgb headerFace = 0;       // the weekday names' cells
    QRgb text = 0;             // names and days
    QRgb edgeDark = 0;         // the header cells' raised edge, right and bottom; the frame's outer dark line
    QRgb edgeLight = 0;        // the header cells' raised edge, left and top; the frame's outer light line
    QRgb frameShadow = 0;      // the sunken frame's inner dark line
    QRgb frameMidlight = 0;    // the sunken frame's inner light line
    QRgb highlight = 0;        // the selected cell
    QRgb highlightText = 0;    // its text

    static GridColours of(const QPalette& palette) {
        auto colour = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role).rgba(); };
        return {colour(QPalette::Base),   colour(QPalette::Button), colour(QPalette::Text),
                colour(QPalette::Dark),   colour(QPalette::Light),  colour(QPalette::Shadow),
                colour(QPalette::Midlight), colour(QPalette::Highlight), colour(QPalette::HighlightedText)};
    }
    // The body's grid lines: silver, or gray where the body itself is silver.
    QRgb bodyLines() const {
        const QRgb silver = qRgb(192, 192, 192);
        return (body | 0xff000000u) == silver ? qRgb(128, 128, 128) : silver;
    }
    // Whether every colour a paint lays down is opaque: text is drawn onto its cell's own
    // fill, so only the two text colours may be translucent.
    bool opaque() const {
        for (QRgb c : {body, headerFace, edgeDark, edgeLight, frameShadow, frameMidlight, highlight})
            if (qAlpha(c) != 255)
                return false;
        return true;
    }
    friend bool operator==(const GridColours&, const GridColours&) = default;
};

}  // namespace month_grid
