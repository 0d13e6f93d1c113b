// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the program's own small pictures: uncompressed Windows bitmaps of 1, 4 or 8 bits
// per pixel with a colour table. Decoded here, they cost no trip through Qt's image
// readers, which look through every image-format plug-in for a file without a suffix.
#include <QByteArray>
#include <QImage>

namespace year_field {

// The picture in QImage::Format_RGB32, or a null image for anything else (another
// depth, compression, a short or inconsistent file).
QImage decodePaletteBmp(const QByteArray& file);

// The picture at a resource path, as decodePaletteBmp reads it.
QImage readPaletteBmp(const QString& path);

// The picture in QImage::Format_ARGB32 with every pixel of the given colour transparent:
// a bitmap without alpha marks its background with a colour of its own.
QImage withTransparentColour(const QImage& picture, QRgb colour);

}  // namespace year_field
