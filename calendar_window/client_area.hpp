// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's scrolling client area: the window's colour behind its controls, filled
// by Qt's own background fill.
#include <QColor>
#include <QPalette>
#include <QWidget>
#include <optional>

namespace calendar_window {

class ClientArea : public QWidget {
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent = nullptr);

    // The palette role the area is filled with.
    void setFillRole(QPalette::ColorRole role);
    // The colour the area shows wherever no child covers it, where that is one plain
    // opaque colour: the area paints nothing else.
    std::optional<QColor> plainFill() const;
};

}  // namespace calendar_window
