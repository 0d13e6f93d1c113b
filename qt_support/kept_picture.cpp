// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures painted once, in the format of the image a painter paints into.
#include "qt_support/kept_picture.hpp"

#include <QPaintEngine>
#include <algorithm>
#include <memory>

namespace qt_support {

// Checks that a painter writes one to one into a QImage, paints a picture in that image's format,
// tests it for opacity and draws it back. KeptPicture paints and tests only when a look is not
// kept; drawKept asks for the format first and draws last.
std::optional<QImage::Format> pictureFormat(const QPainter& p) {
    QPaintEngine* engine = p.paintEngine();
    const auto* image = engine ? dynamic_cast<const QImage*>(engine->paintDevice()) : nullptr;
    if (!image || image->devicePixelRatio() != 1.0 || p.deviceTransform().type() > QTransform::TxTranslate
        || p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    return image->format();
}

void drawPicture(QPainter& p, QPoint at, const QImage& picture, const QRect& from) {
    const QPainter::CompositionMode mode = p.compositionMode();
    // Source replaces pixels without blending, which matches a normal paint only because the
    // picture is opaque.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, picture, from);
    p.setCompositionMode(mode);
}

bool everyPixelOpaque(const QImage& picture) {
    if (picture.isNull() || picture.depth() != 32)
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!std::all_of(line, line + picture.width(), [](QRgb c) { return qAlpha(c) == 255; }))
            return false;
    }
    return true;
}

QImage paintedPicture(QSize size, QImage::Format format, const std::function<void(QImage&)>& paint) {
    // paint still runs once here, on a null image, which everyPixelOpaque then rejects.
    if (size.isEmpty()) {
        QImage empty(size, format);
        paint(empty);
        return empty;
    }
    // Rows of whole 32-bit words, as QImage lays out its own.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    // The buffer starts uninitialised, so paint must set every pixel. Three 24-bit pixels take 12
    // bytes a row, not 9.
    std::unique_ptr<uchar[]> pixels(new uchar[std::size_t(bytesPerLine) * std::size_t(size.height())]);
    {
        // The scope ends this image, and the paint engine it holds, before the buffer is handed
        // on.
        QImage painted(pixels.get(), size.width(), size.height(), bytesPerLine, format);
        paint(painted);
        // Painted into another buffer after all (a copy of it was written to): that one.
        if (painted.constBits() != pixels.get())
            return painted.copy();
    }
    uchar* const kept = pixels.release();
    // The const pointer makes the pixels read-only, so a later write detaches into a copy; the
    // last image sharing the buffer frees it.
    return QImage(static_cast<const uchar*>(kept), size.width(), size.height(), bytesPerLine, format,
                  [](void* bits) { delete[] static_cast<uchar*>(bits); }, kept);
}

}  // namespace qt_support
