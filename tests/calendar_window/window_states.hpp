// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window states the picture comparisons walk through: a dark palette beside the
// platform's, and in one session the start, four years, keys, clicks and typing.
#include <QPalette>
#include <QTest>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/tapplication.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"
#include "month_grid/tcalendar.hpp"
#include "year_field/tspinedit.hpp"

namespace window_states {

inline QPalette darkPalette(QPalette p) {
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    return p;
}

// The real window at a density, with a weekday-name table, on 15 March 2025: shown and
// active (form is null if it never became active).
struct Session {
    std::unique_ptr<TApplication> app;
    TForm1* form = nullptr;
};
inline Session start(int dpi, const std::array<std::string, 7>& names) {
    month_grid::setShortDayNames(names);
    month_grid::setTodayProvider([] { return month_grid::encodeUnchecked(2025, 3, 15); });
    Session s{std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"))};
    s.app->screenDpi = [dpi] { return dpi; };
    s.app->showBox = [](const TApplication::Box&) {};
    TForm1* f = s.app->CreateForm();
    f->show();
    f->activateWindow();
    if (QTest::qWaitForWindowActive(f))
        s.form = f;
    return s;
}

// Takes the shown window through its states, calling `at` with each state's name; stops
// when `at` returns false.
inline void walk(TForm1* f, const std::function<bool(const QString& state)>& at) {
    f->SpinEdit1->setFocus(Qt::TabFocusReason);
    f->SpinEdit1->selectAll();
    if (!at(QStringLiteral("start")))
        return;
    for (int y : {1, 1600, 2024, 9999}) {
        f->SpinEdit1->setValue(y);
        if (!at(QStringLiteral("year %1").arg(y)))
            return;
    }
    f->SpinEdit1->setValue(2025);
    f->Cal3->setFocus(Qt::TabFocusReason);
    if (!at(QStringLiteral("focus in March")))
        return;
    for (auto key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Up,
                     Qt::Key_Left}) {
        QTest::keyClick(f->Cal3, key);
        if (!at(QStringLiteral("key %1").arg(key, 0, 16)))
            return;
    }
    QTest::mouseClick(f->Cal5, Qt::LeftButton, {}, QPoint(60, 50));
    if (!at(QStringLiteral("click in May")))
        return;
    QTest::mouseClick(f->Cal12, Qt::LeftButton, {}, QPoint(100, 80));
    if (!at(QStringLiteral("click in December")))
        return;
    f->SpinEdit1->setFocus(Qt::TabFocusReason);
    f->SpinEdit1->selectAll();
    QTest::keyClicks(f->SpinEdit1, "19");
    if (!at(QStringLiteral("typed 19")))
        return;
    QTest::keyClick(f->SpinEdit1, Qt::Key_Up);
    if (!at(QStringLiteral("up key in the year field")))
        return;
    f->Cal1->setFocus(Qt::TabFocusReason);
    at(QStringLiteral("focus in January"));
}

}  // namespace window_states
