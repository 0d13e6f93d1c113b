#include "year_field/spin_glyphs.hpp"

#include <QColor>
#include <QPainter>

#include "year_field/palette_bmp.hpp"

namespace spin {
namespace {

QImage loadGlyph(const char* name) {
    QImage image = bmp::readPaletteBmp(QString::fromLatin1(name)).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == background)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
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

}  // namespace spin
