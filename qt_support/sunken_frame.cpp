// SPDX-License-Identifier: GPL-3.0-or-later
// The sunken client edge as plain fills.
#include "qt_support/sunken_frame.hpp"

#include <QPainter>
#include <qdrawutil.h>

namespace {

// An L of one-pixel lines: down the left side from (left, bottom) up to (left, top), then
// along the top to (right, top); or the mirrored L along the bottom and up the right.
void topLeft(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
    p.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), c);
    p.fillRect(QRect(QPoint(left, top), QPoint(right, top)), c);
}

void bottomRight(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
    p.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), c);
    p.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), c);
}

}  // namespace

void drawSunkenFrame(QPainter& p, const QRect& r, const QPalette& pal) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 3 || h < 3) {
        // Too small to hold a client area; Qt's rasteriser draws its polylines of one
        // pixel's length its own way, so it draws this edge itself.
        qDrawWinPanel(&p, r, pal, true);
        return;
    }
    topLeft(p, x, y, x + w - 2, y + h - 2, pal.dark().color());
    bottomRight(p, x, y, x + w - 1, y + h - 1, pal.light().color());
    if (w > 4 && h > 4) {
        topLeft(p, x + 1, y + 1, x + w - 3, y + h - 3, pal.shadow().color());
        bottomRight(p, x + 1, y + 1, x + w - 2, y + h - 2, pal.midlight().color());
    }
}
