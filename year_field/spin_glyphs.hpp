// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SPINUP and SPINDOWN glyphs of the program's resources, with their background
// (the colour of the bottom-left pixel) made transparent, and the glyphs recoloured.
#include <QColor>
#include <QImage>

namespace year_field {

const QImage& spinUpGlyph();
const QImage& spinDownGlyph();

// The glyph with its drawn pixels in the given colour; the transparent ones stay so.
QImage glyphInColour(const QImage& glyph, const QColor& colour);

}  // namespace year_field
