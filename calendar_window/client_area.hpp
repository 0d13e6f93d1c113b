// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's scrolling client area: the window's colour behind its controls.
// The month grids paint every pixel of their own rectangles, so where the colour is a
// plain opaque one the area fills only what they leave uncovered: a year change
// repaints the whole window, and filling the area under the twelve grids too was a
// quarter of the pixels it wrote.
#include <QPalette>
#include <QRegion>
#include <QVarLengthArray>
#include <QWidget>

class ClientArea : public QWidget {
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent = nullptr);

    // The palette role the area is filled with.
    void setFillRole(QPalette::ColorRole role);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void chooseFill();
    const QRegion& uncovered();

    // The area the grids leave uncovered, and the grid rectangles and size it was made for.
    QRegion uncovered_;
    QVarLengthArray<QRect, 12> coveredBy_;
    QSize madeFor_;
};
