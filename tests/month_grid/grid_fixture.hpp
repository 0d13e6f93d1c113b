// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A month grid at its stored size in a small window with a fixed font, palette and
// weekday table, holding a chosen date; and helpers to read its client pixels.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <memory>

#include "month_grid/tcalendar.hpp"
#include "month_grid/weekday_names.hpp"

namespace gridtest {

// Distinct colours per role, so every pixel tells which role painted it.
inline const QColor kWindow(255, 255, 255);
inline const QColor kWindowText(0, 0, 0);
inline const QColor kBtnFace(212, 208, 200);
inline const QColor kHighlight(10, 36, 106);
inline const QColor kHighlightText(250, 250, 240);
inline const QColor kBtnShadow(101, 102, 103);
inline const QColor kBtnHighlight(251, 252, 253);
inline const QColor k3DDkShadow(11, 12, 13);
inline const QColor k3DLight(221, 222, 223);
inline const QColor kBlack(0, 0, 0);
inline const QColor kSilver(192, 192, 192);
inline const QColor kGray(128, 128, 128);

inline QPalette fixedPalette(const QColor& window = kWindow) {
    QPalette pal;
    auto set = [&](QPalette::ColorRole role, const QColor& c) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(group, role, c);
    };
    set(QPalette::Base, window);
    set(QPalette::Text, kWindowText);
    set(QPalette::Button, kBtnFace);
    set(QPalette::Highlight, kHighlight);
    set(QPalette::HighlightedText, kHighlightText);
    set(QPalette::Dark, kBtnShadow);
    set(QPalette::Light, kBtnHighlight);
    set(QPalette::Shadow, k3DDkShadow);
    set(QPalette::Midlight, k3DLight);
    set(QPalette::Window, QColor(240, 240, 240));
    return pal;
}

inline QFont gridFont() {
    QFont f("DejaVu Sans Condensed");
    f.setPixelSize(11);
    return f;
}

inline void setDate(month_grid::CalendarModel& m, int y, int mo, int d) {
    m.setUseCurrentDate(false);
    m.setDay(1);   // valid in every month, so the year and month writes cannot fail
    m.setYear(y);
    m.setMonth(mo);
    m.setDay(d);
}

inline QColor inverted(const QColor& c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); }

// A window with a line edit (standing in for the year field, first in tab order) and
// two grids side by side, as the main window lays them out.
struct GridWindow {
    QWidget window;
    QLineEdit* field;
    TCalendar* grid;
    TCalendar* other;

    explicit GridWindow(const QColor& windowColour = kWindow) {
        window.setPalette(fixedPalette(windowColour));
        window.setFont(gridFont());
        window.resize(320, 140);
        field = new QLineEdit(&window);
        field->setObjectName("field");
        field->setGeometry(8, 4, 60, 21);
        grid = new TCalendar(&window);
        grid->setObjectName("grid");
        grid->setGeometry(8, 32, 129, 89);
        other = new TCalendar(&window);
        other->setObjectName("other");
        other->setGeometry(160, 32, 129, 89);
    }

    // Shows and activates the window with the focus on the field.
    [[nodiscard]] bool show() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        return field->hasFocus();
    }
};

// The widget as painted now.
inline QImage render(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    w.render(&img);
    return img;
}

// Colour of the pixel at client coordinates (inside the 2-pixel frame).
inline QColor clientPixel(const QImage& img, int x, int y) {
    return img.pixelColor(x + TCalendar::kFrameWidth, y + TCalendar::kFrameWidth);
}

// The widget position of a client point.
inline QPoint fromClient(int x, int y) { return {x + TCalendar::kFrameWidth, y + TCalendar::kFrameWidth}; }

}  // namespace gridtest
