// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_window/client_area.hpp"

namespace calendar_window {

// Without auto-fill a child widget paints no background of its own, and the role set below would
// not show.
ClientArea::ClientArea(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void ClientArea::setFillRole(QPalette::ColorRole role) { setBackgroundRole(role); }

std::optional<QColor> ClientArea::plainFill() const {
    const QBrush& brush = palette().brush(backgroundRole());
    // Gradients, textures and translucent colours have no single colour to report.
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque())
        return std::nullopt;
    return brush.color();
}

}  // namespace calendar_window
