// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two-pixel sunken edge of a Windows client area, drawn as the eight one-pixel fills
// it consists of (the same pixels as qDrawWinPanel's sunken panel, without a trip
// through the polygon rasteriser).
#include <QPalette>
#include <QRect>

class QPainter;

// Outer ring dark over light, inner ring shadow over midlight; top and left first, so
// the bottom and right lines own the corners they share. Nothing inside is touched.
void drawSunkenFrame(QPainter& p, const QRect& r, const QPalette& pal);
