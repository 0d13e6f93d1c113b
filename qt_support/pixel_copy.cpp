// SPDX-License-Identifier: GPL-3.0-or-later
// Row-by-row pixel copies within clip rectangles.
#include "qt_support/pixel_copy.hpp"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>

PixelCanvas::PixelCanvas(QImage& target, const ClipRects& clip)
    : bits_(target.bits()), stride_(target.bytesPerLine()), bytesPerPixel_(target.depth() / 8) {
    const QRect bounds = target.rect();
    for (const QRect& c : clip)
        if (const QRect r = c.intersected(bounds); !r.isEmpty())
            clip_.push_back(Box::of(r));
}

void PixelCanvas::copy(int x, int y, const QImage& source, const QRect& from) {
    // The part of the source that exists, and where it lands.
    const Box there = Box::of(from).within({0, 0, source.width(), source.height()});
    const int dx = x - from.left(), dy = y - from.top();
    const uchar* const sourceBits = source.constBits();
    const qsizetype sourceStride = source.bytesPerLine();
    const Box landing{there.left + dx, there.top + dy, there.right + dx, there.bottom + dy};
    for (const Box& c : clip_) {
        const Box b = landing.within(c);
        if (b.isEmpty())
            continue;
        const std::size_t bytes = std::size_t(b.right - b.left) * std::size_t(bytesPerPixel_);
        uchar* out = bits_ + b.top * stride_ + b.left * bytesPerPixel_;
        const uchar* in = sourceBits + (b.top - dy) * sourceStride + (b.left - dx) * bytesPerPixel_;
        for (int row = b.top; row < b.bottom; ++row, out += stride_, in += sourceStride)
            std::memcpy(out, in, bytes);
    }
}

// Row by row with the C library's fill of 32-bit units (wchar_t here), which is
// vectorised: the rectangles around the grids are mostly narrow, and a painter's fill
// spends most of its time setting up each row.
void PixelCanvas::fill(const QRect& r, quint32 pixel) {
    static_assert(sizeof(wchar_t) == sizeof(quint32));
    Q_ASSERT(bytesPerPixel_ == 4);
    const Box wanted = Box::of(r);
    for (const Box& c : clip_) {
        const Box b = wanted.within(c);
        if (b.isEmpty())
            continue;
        uchar* line = bits_ + b.top * stride_ + b.left * bytesPerPixel_;
        for (int row = b.top; row < b.bottom; ++row, line += stride_)
            std::wmemset(reinterpret_cast<wchar_t*>(line), static_cast<wchar_t>(pixel), std::size_t(b.right - b.left));
    }
}

std::optional<quint32> solidPixel(const QColor& colour, QImage::Format format) {
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // How a painter rounds 16-bit channels to 8 bits is its own business: only colours
    // that are 8-bit exact, where every rounding agrees.
    const QRgba64 fine = colour.rgba64();
    auto exact = [](quint16 channel) { return channel % 257 == 0; };
    if (fine.alpha() != 0xffff || !exact(fine.red()) || !exact(fine.green()) || !exact(fine.blue()))
        return std::nullopt;
    return quint32(qRgb(fine.red() / 257, fine.green() / 257, fine.blue() / 257));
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
    if (size.isEmpty()) {
        QImage empty(size, format);
        paint(empty);
        return empty;
    }
    // Rows of whole 32-bit words, as QImage lays out its own.
    const qsizetype bytesPerLine = (qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    std::unique_ptr<uchar[]> pixels(new uchar[std::size_t(bytesPerLine) * std::size_t(size.height())]);
    {
        QImage painted(pixels.get(), size.width(), size.height(), bytesPerLine, format);
        paint(painted);
        // Painted into another buffer after all (a copy of it was written to): that one.
        if (painted.constBits() != pixels.get())
            return painted.copy();
    }
    uchar* const kept = pixels.release();
    return QImage(static_cast<const uchar*>(kept), size.width(), size.height(), bytesPerLine, format,
                  [](void* bits) { delete[] static_cast<uchar*>(bits); }, kept);
}
