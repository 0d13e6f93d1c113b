// SPDX-License-Identifier: GPL-3.0-or-later
// The small colour-table bitmaps of the program's resources.
#include "year_field/palette_bmp.hpp"

#include <QFile>
#include <cstdint>

namespace year_field {
namespace {

// Builds the number from the highest byte down, so the bytes 28 00 hex give 40. It does no bounds
// check: the caller must know that at + bytes lies within b.
std::uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

}  // namespace

QImage decodePaletteBmp(const QByteArray& file) {
    constexpr qsizetype kFileHeader = 14;
    // These 54 bytes cover every header field read below, the last of which ends at offset 50.
    if (file.size() < kFileHeader + 40 || file[0] != 'B' || file[1] != 'M')
        return {};
    const qsizetype pixelsAt = le(file, 10, 4);
    const qsizetype infoSize = le(file, 14, 4);
    const auto width = std::int32_t(le(file, 18, 4));
    const auto height = std::int32_t(le(file, 22, 4));
    const std::uint32_t planes = le(file, 26, 2), depth = le(file, 28, 2), compression = le(file, 30, 4);
    std::uint32_t colours = le(file, 46, 4);
    if (infoSize < 40 || planes != 1 || compression != 0 || (depth != 1 && depth != 4 && depth != 8))
        return {};
    // A count of zero means a full table, such as 16 colours at depth 4.
    if (colours == 0)
        colours = 1u << depth;
    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    if (width <= 0 || width > 1024 || rows <= 0 || rows > 1024 || colours > (1u << depth))
        return {};
    const qsizetype tableAt = kFileHeader + infoSize;
    // Rows are padded to whole 4-byte units: 15 pixels at depth 4 are 60 bits, so 8 bytes.
    const qsizetype stride = ((qsizetype(width) * depth + 31) / 32) * 4;
    // The pixel loop indexes the table and the rows relying on this check.
    if (tableAt + 4 * qsizetype(colours) > pixelsAt || pixelsAt + stride * rows > file.size())
        return {};

    QImage image(width, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y) {
        const qsizetype line = pixelsAt + stride * (bottomUp ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qsizetype bit = qsizetype(x) * depth;
            const std::uint8_t byte = std::uint8_t(file[line + bit / 8]);
            // The leftmost pixel sits in the highest bits: at depth 4, x = 0 shifts by 4 and x = 1
            // by 0.
            const std::uint32_t index = (byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
            // A table shorter than the depth allows leaves some indices without an entry; one such
            // pixel rejects the whole picture.
            if (index >= colours)
                return {};
            const qsizetype entry = tableAt + 4 * qsizetype(index);   // blue, green, red, unused
            out[x] = qRgb(std::uint8_t(file[entry + 2]), std::uint8_t(file[entry + 1]), std::uint8_t(file[entry]));
        }
    }
    return image;
}

QImage readPaletteBmp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodePaletteBmp(file.readAll());
}

// The comparison includes alpha, and pixels from an RGB32 picture convert to alpha 255, so colour
// must be opaque to match them.
QImage withTransparentColour(const QImage& picture, QRgb colour) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == colour)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

}  // namespace year_field
