// SPDX-License-Identifier: GPL-3.0-or-later
// The shorter line's quarter, without loading the system font where its size settles it.
#include "year_field/line_quarter.hpp"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace year_field {

int shorterLineQuarter(int fieldLine, const QFont& systemFont, int dpi) {
    // The smallest size the system font is drawn at: its pixel size, or its point size
    // at the density (Qt asks for fractional pixel sizes, so this is exact, not rounded).
    double pixels = systemFont.pixelSize();
    if (pixels <= 0)
        pixels = dpi > 0 ? systemFont.pointSizeF() * dpi / 72.0 : 0.0;
    // A line (ascent and descent, each rounded outwards to whole pixels) is at least the
    // em in the faces desktops use (the tests hold every installed face to it), so
    // when that size already reaches the field line's last whole quarter, the quarter is
    // the field's.
    if (fieldLine / 4 * 4 <= pixels)
        return fieldLine / 4;
    return std::min(fieldLine, QFontMetrics(systemFont).height()) / 4;
}

}  // namespace year_field
