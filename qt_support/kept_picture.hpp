// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures painted once and drawn again: where a widget's paint goes pixel for pixel
// into an image (the backing store of a window, a grab, a render), pixels painted
// earlier in that image's format are drawn there again through the painter, instead of
// painting the same lines and glyphs once more. The picture is painted by the very
// calls the widget paints with, so both ways give the same pixels.
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

namespace qt_support {

// The format of the image p paints into one to one (no scaling, opacity or composition
// of its own): where pictures in that format drawn at whole-pixel places are the pixels
// a paint would write. Nothing where the target is no image or is scaled.
std::optional<QImage::Format> pictureFormat(const QPainter& p);

// A new image of the given size and format, painted once by paint(QImage&), returned
// without the paint engine (some kilobytes) that an image keeps for as long as it lives
// once it has been painted on, and without a copy of its pixels.
QImage paintedPicture(QSize size, QImage::Format format, const std::function<void(QImage&)>& paint);

// Whether every pixel of a 32-bit picture is opaque: drawn over a widget's place, it
// then hides whatever was there. False for other depths.
bool everyPixelOpaque(const QImage& picture);

// Draws the from rectangle of an opaque picture with its top-left at `at`, replacing what
// is there (a straight copy of rows where the formats agree).
void drawPicture(QPainter& p, QPoint at, const QImage& picture, const QRect& from);

// Pictures kept with what they were painted from: a key of the caller's own (the look),
// the size and the format; a few looks at most, the oldest dropped first.
template <typename Key, std::size_t kLooks = 1>
class KeptPicture {
public:
    // The picture of key, painted into a transparent image by draw(QPainter&) the first
    // time it is asked for; null unless every pixel is opaque. Valid until the next call.
    template <typename Draw>
    const QImage* picture(const Key& key, QSize size, QImage::Format format, Draw&& draw) {
        for (const Kept& k : kept_)
            if (k.key == key && k.pixels.size() == size && k.pixels.format() == format)
                return k.opaque ? &k.pixels : nullptr;
        if (kept_.size() == kLooks)
            kept_.pop_front();
        Kept& k = kept_.emplace_back();
        k.key = key;
        k.pixels = paintedPicture(size, format, [&](QImage& pixels) {
            pixels.fill(Qt::transparent);
            QPainter painter(&pixels);
            draw(painter);
        });
        // Every pixel covered with an opaque colour, or what is below would show through.
        k.opaque = everyPixelOpaque(k.pixels);
        return k.opaque ? &k.pixels : nullptr;
    }

private:
    struct Kept {
        Key key{};
        QImage pixels;
        bool opaque = false;
    };
    std::deque<Kept> kept_;
};

// A widget's whole look, kept by KeptPicture: its size, the palette (by its cache key)
// and colour group, and one value of the widget's own.
template <typename Own>
struct WidgetLook {
    qint64 palette = 0;
    QPalette::ColorGroup group = QPalette::NColorGroups;
    Own own{};
    friend bool operator==(const WidgetLook&, const WidgetLook&) = default;
};

// Draws the kept picture of key (a widget of the given size, painted by draw(QPainter&))
// at the widget's top-left, where p paints into an image one to one and the picture is
// opaque. False where it cannot: the caller paints the plain way.
template <typename Key, std::size_t kLooks, typename Draw>
bool drawKept(KeptPicture<Key, kLooks>& kept, QPainter& p, const Key& key, QSize size, Draw&& draw) {
    const std::optional<QImage::Format> format = pictureFormat(p);
    const QImage* picture = format ? kept.picture(key, size, *format, draw) : nullptr;
    if (picture)
        drawPicture(p, QPoint(0, 0), *picture, picture->rect());
    return picture != nullptr;
}

// Paints a widget of the given size through p: its kept picture where drawKept can,
// otherwise draw(p). draw paints the widget's whole look in palette's current colour
// group. For widgets that look the same wherever they are and repaint often.
template <typename Own, typename Draw>
void paintKept(KeptPicture<WidgetLook<Own>>& kept, QPainter& p, QSize size, const QPalette& palette,
               const Own& own, Draw&& draw) {
    const WidgetLook<Own> look{palette.cacheKey(), palette.currentColorGroup(), own};
    if (!drawKept(kept, p, look, size, draw))
        draw(p);
}

}  // namespace qt_support
