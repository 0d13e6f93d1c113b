#pragma once
// The SPINUP and SPINDOWN glyphs of the program's resources, with their background
// (the colour of the bottom-left pixel) made transparent.
#include <QImage>

namespace spin {

const QImage& spinUpGlyph();
const QImage& spinDownGlyph();

}  // namespace spin
