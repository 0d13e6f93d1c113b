// SPDX-License-Identifier: GPL-3.0-or-later
#include "year_field/spin_glyphs.hpp"

#include <QColor>
#include <QPainter>

#include "year_field/palette_bmp.hpp"

namespace year_field {
namespace {

QImage loadGlyph(const char* name) {
    const QImage image = readPaletteBmp(QString::fromLatin1(name));
    if (image.isNull())
        return image;
    // The bottom-left pixel is the background's colour.
    return withTransparentColour(image, image.pixel(0, image.height() - 1));
}

}  // namespace

const QImage& spinUpGlyph() {
    static const QImage glyph = loadGlyph(":/SPINUP");
    return glyph;
}

const QImage& spinDownGlyph() {
    static const QImage glyph = loadGlyph(":/SPINDOWN");
    return glyph;
}

QImage glyphInColour(const QImage& glyph, const QColor& colour) {
    QImage image = glyph;
    if (image.isNull())
        return image;
    QPainter p(&image);
    // The colour where the glyph is drawn, scaled by the glyph's own opacity.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

}  // namespace year_field
