// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget's pixels from its last paint, kept with what they were painted from: its size,
// the image format, the palette (by its cache key) and colour group, and one value of
// the widget's own. For widgets that look the same wherever they are and are repainted
// often: where the paint goes straight into an image in the same look, the pixels are
// copied there instead of drawn again.
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <optional>

#include "qt_support/image_target.hpp"
#include "qt_support/pixel_copy.hpp"

template <typename Own>
class KeptPicture {
public:
    // Paints a widget of the given size for region through p: the kept pixels where p
    // writes straight into an image and they hide whatever is below, otherwise draw(p).
    // draw paints the widget's whole look in palette's current colour group.
    template <typename Draw>
    void paint(QPainter& p, const QRegion& region, QSize size, const QPalette& palette, const Own& own,
               Draw&& draw) {
        if (const std::optional<ImageTarget> target = imageTarget(p, region, size)) {
            keep(size, target->image->format(), palette, own, draw);
            if (opaque_) {
                copyWidgetPicture(*target, pixels_);
                return;
            }
        }
        draw(p);
    }

private:
    template <typename Draw>
    void keep(QSize size, QImage::Format format, const QPalette& palette, const Own& own, Draw& draw) {
        if (pixels_.size() == size && pixels_.format() == format && palette_ == palette.cacheKey()
            && group_ == palette.currentColorGroup() && own_ == own)
            return;
        pixels_ = paintedPicture(size, format, [&](QImage& pixels) {
            pixels.fill(Qt::transparent);
            QPainter painter(&pixels);
            draw(painter);
        });
        // Every pixel covered with an opaque colour, or the window would show through.
        opaque_ = everyPixelOpaque(pixels_);
        palette_ = palette.cacheKey();
        group_ = palette.currentColorGroup();
        own_ = own;
    }

    QImage pixels_;
    bool opaque_ = false;
    qint64 palette_ = 0;
    QPalette::ColorGroup group_ = QPalette::NColorGroups;
    Own own_{};
};
