// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two-pixel Windows bevels, the sunken edge of a client area and the raised or
// pressed edge of a button, drawn as the one-pixel fills they consist of: the same
// pixels as Qt's qDrawWinPanel and qDrawWinButton at one device pixel per pixel, and
// each line whole pixels of the design at any device pixel ratio, where Qt's one-pixel
// pens draw them one device pixel thin.
#include <QPalette>
#include <QRect>

class QPainter;

namespace qt_support {

// Outer ring dark over light, inner ring shadow over midlight; top and left first, so
// the bottom and right lines own the corners they share. Nothing inside is touched.
void drawSunkenFrame(QPainter& p, const QRect& r, const QPalette& pal);

// A button's bevel: raised, outer ring light over shadow and inner ring button over
// dark; pressed, shadow over light and dark over button. The inside is filled with
// `fill` where one is given.
void drawWinButton(QPainter& p, const QRect& r, const QPalette& pal, bool pressed, const QBrush* fill);

}  // namespace qt_support
