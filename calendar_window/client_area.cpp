// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_window/client_area.hpp"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "foundation/error_report.hpp"
#include "month_grid/tcalendar.hpp"
#include "qt_support/image_target.hpp"

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    // Qt fills the area whenever this paint does not (chooseFill).
    setAutoFillBackground(true);
    chooseFill();
}

void ClientArea::setFillRole(QPalette::ColorRole role) {
    setBackgroundRole(role);
    chooseFill();
}

// A plain opaque colour is filled here, around the grids. Anything else (a pattern, a
// gradient, a translucent colour) is left to Qt's own background fill.
void ClientArea::chooseFill() {
    const QBrush& brush = palette().brush(backgroundRole());
    const bool own = brush.style() == Qt::SolidPattern && brush.isOpaque();
    if (own != testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, own);
        update();
    }
}

void ClientArea::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        chooseFill();
    QWidget::changeEvent(event);
}

// Worked out again only when a grid has moved, resized, shown, hidden or stopped covering
// its rectangle, or the area has resized.
const QRegion& ClientArea::uncovered() {
    QVarLengthArray<QRect, 12> covered;
    for (QObject* child : children()) {
        const auto* grid = qobject_cast<const TCalendar*>(child);
        if (grid && !grid->isHidden() && grid->coversItsRect())
            covered.append(grid->geometry());
    }
    if (covered != coveredBy_ || size() != madeFor_) {
        QRegion area(rect());
        for (const QRect& r : covered)
            area -= r;
        uncovered_ = area;
        coveredBy_ = covered;
        madeFor_ = size();
    }
    return uncovered_;
}

void ClientArea::paintEvent(QPaintEvent* event) {
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        return;   // Qt has filled it
    foundation::guarded([&] {
        QPainter p(this);
        const QColor colour = palette().color(backgroundRole());
        const QRegion area = uncovered() & event->region();
        // Straight into the image where the paint lands in one, pixel for pixel.
        if (const std::optional<ImageTarget> placed = imageTarget(p, event->region(), size())) {
            if (const std::optional<quint32> pixel = solidPixel(colour, placed->image->format())) {
                PixelCanvas canvas(*placed->image, placed->area);
                for (const QRect& r : area)
                    canvas.fill(r.translated(placed->offset), *pixel);
                return;
            }
        }
        for (const QRect& r : area)
            p.fillRect(r, colour);
    });
}
