// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows bevels as plain fills.
#include "qt_support/win_bevels.hpp"

#include <QPainter>
#include <qdrawutil.h>

namespace qt_support {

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

// Both rings, outer (c1 over c2) and inner (c3 over c4), and the inside; false where
// the rectangle is too small to hold them: Qt's rasteriser draws its polylines of one
// pixel's length its own way, so Qt then draws the bevel itself.
bool drawShades(QPainter& p, const QRect& r, const QColor& c1, const QColor& c2, const QColor& c3,
                const QColor& c4, const QBrush* fill) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 3 || h < 3)
        return false;
    topLeft(p, x, y, x + w - 2, y + h - 2, c1);
    bottomRight(p, x, y, x + w - 1, y + h - 1, c2);
    if (w > 4 && h > 4) {
        topLeft(p, x + 1, y + 1, x + w - 3, y + h - 3, c3);
        bottomRight(p, x + 1, y + 1, x + w - 2, y + h - 2, c4);
        if (fill)
            p.fillRect(QRect(x + 2, y + 2, w - 4, h - 4), *fill);
    }
    return true;
}

}  // namespace

void drawSunkenFrame(QPainter& p, const QRect& r, const QPalette& pal) {
    if (!drawShades(p, r, pal.dark().color(), pal.light().color(), pal.shadow().color(), pal.midlight().color(),
                    nullptr))
        qDrawWinPanel(&p, r, pal, true);
}

void drawWinButton(QPainter& p, const QRect& r, const QPalette& pal, bool pressed, const QBrush* fill) {
    const bool drawn = pressed ? drawShades(p, r, pal.shadow().color(), pal.light().color(), pal.dark().color(),
                                            pal.button().color(), fill)
                               : drawShades(p, r, pal.light().color(), pal.shadow().color(), pal.button().color(),
                                            pal.dark().color(), fill);
    if (!drawn)
        qDrawWinButton(&p, r, pal, pressed, fill);
}

}  // namespace qt_support
