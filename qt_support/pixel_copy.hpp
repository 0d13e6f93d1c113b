// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Copies pixels from small images into a bigger one of the same format, row by row,
// within a set of clip rectangles: what a QPainter in Source mode does for an opaque
// image at a whole-pixel offset, without its per-call set-up.
#include <QImage>
#include <QRect>
#include <QVarLengthArray>
#include <algorithm>
#include <functional>
#include <optional>

// Rectangles a paint may write into: mostly one, a few at most, kept without a heap
// allocation per paint.
using ClipRects = QVarLengthArray<QRect, 4>;

// A picture to keep and copy from later: a new image of the given size and format,
// painted once by paint(QImage&), returned without the paint engine (some kilobytes) that
// an image keeps for as long as it lives once it has been painted on, and without a copy
// of its pixels: they are painted into a buffer of their own, which the returned image
// takes over when the painted one, and its engine, are gone.
QImage paintedPicture(QSize size, QImage::Format format, const std::function<void(QImage&)>& paint);

// Whether every pixel of a picture of 32 bits per pixel is opaque: copied over a
// widget's place, it then hides whatever was there. False for other depths.
bool everyPixelOpaque(const QImage& picture);

// The pixel QPainter::fillRect writes for the colour into an image of the format, where
// it is one 32-bit word known without painting: an opaque colour of 8 bits a channel in
// the RGB32, ARGB32 or ARGB32_Premultiplied format. Nothing otherwise.
std::optional<quint32> solidPixel(const QColor& colour, QImage::Format format);

class PixelCanvas {
public:
    // The target image (of whole bytes per pixel) and where copies may land in it.
    PixelCanvas(QImage& target, const ClipRects& clip);

    // Copies source's from rectangle to the canvas at (x, y), where the clip allows.
    // The source has the target's format.
    void copy(int x, int y, const QImage& source, const QRect& from);

    // Fills the rectangle with a pixel of a 32-bit target (see solidPixel), where the
    // clip allows.
    void fill(const QRect& r, quint32 pixel);

private:
    struct Box {   // right and bottom exclusive
        int left, top, right, bottom;
        static Box of(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
        Box within(const Box& clip) const {
            return {std::max(left, clip.left), std::max(top, clip.top), std::min(right, clip.right),
                    std::min(bottom, clip.bottom)};
        }
        bool isEmpty() const { return left >= right || top >= bottom; }
    };
    uchar* bits_;
    qsizetype stride_;
    int bytesPerPixel_;
    QVarLengthArray<Box, 4> clip_;
};
