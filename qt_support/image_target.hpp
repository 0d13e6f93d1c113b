// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a widget's paint goes straight into an image, pixel for pixel: the backing
// store of a window, a grab, a render. A widget that knows its pixels from an earlier
// paint can copy them there instead of drawing them again.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <optional>

#include "qt_support/pixel_copy.hpp"

struct ImageTarget {
    QImage* image = nullptr;   // the image the painter writes into
    QPoint offset;             // where the widget's top-left lies in it
    ClipRects area;            // where the paint may write, in the image's coordinates
};

// The image that p, begun on a widget of the given size for a paint of region (in the
// widget's coordinates), writes into one to one: no scaling, clipping, opacity or
// composition of the painter's own, an image of whole bytes per pixel that may be
// written directly. Nothing where that cannot be known.
std::optional<ImageTarget> imageTarget(QPainter& p, const QRegion& region, QSize widgetSize);

// Copies a picture of the whole widget (its size, the image's format) to where the
// widget lies in the target, within the paint's area.
void copyWidgetPicture(const ImageTarget& target, const QImage& picture);
