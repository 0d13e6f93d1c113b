// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the year field tests: pinned locale, font and palette, a window
// holding the field as the year calendar has it, counters for OnChange and beeps,
// and a deterministic tick of a button's repeat timer.
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/error_report.hpp"
#include "foundation/handler_error.hpp"
#include "year_field/tspinbutton.hpp"
#include "year_field/tspinedit.hpp"
#include "year_field/ttimerspeedbutton.hpp"

namespace spintest {

// Distinct colours per role, so that a pixel tells which role painted it.
inline const QColor kBase(255, 255, 255);
inline const QColor kText(0, 0, 160);
inline const QColor kButton(212, 208, 200);
inline const QColor kLight(250, 251, 252);
inline const QColor kMidlight(228, 227, 226);
inline const QColor kDark(128, 129, 130);
inline const QColor kShadow(64, 65, 66);
inline const QColor kGlyph(0, 0, 0);

inline QPalette testPalette() {
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, kBase);
        p.setColor(group, QPalette::Window, kButton);
        p.setColor(group, QPalette::Text, kText);
        p.setColor(group, QPalette::Button, kButton);
        p.setColor(group, QPalette::Light, kLight);
        p.setColor(group, QPalette::Midlight, kMidlight);
        p.setColor(group, QPalette::Dark, kDark);
        p.setColor(group, QPalette::Mid, kDark);
        p.setColor(group, QPalette::Shadow, kShadow);
        p.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        p.setColor(group, QPalette::HighlightedText, kBase);
    }
    return p;
}

// A dark colour scheme, as the dark desktop themes give: light text on dark faces.
inline const QColor kDarkButton(53, 54, 55);
inline const QColor kDarkButtonText(231, 232, 233);

inline QPalette darkPalette() {
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, QColor(42, 42, 42));
        p.setColor(group, QPalette::Window, kDarkButton);
        p.setColor(group, QPalette::Text, QColor(240, 240, 240));
        p.setColor(group, QPalette::Button, kDarkButton);
        p.setColor(group, QPalette::ButtonText, kDarkButtonText);
        p.setColor(group, QPalette::Light, QColor(90, 91, 92));
        p.setColor(group, QPalette::Midlight, QColor(70, 71, 72));
        p.setColor(group, QPalette::Dark, QColor(35, 36, 37));
        p.setColor(group, QPalette::Mid, QColor(45, 46, 47));
        p.setColor(group, QPalette::Shadow, QColor(20, 21, 22));
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
    }
    return p;
}

inline QFont windowFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    return font;
}

inline void pinEnvironment() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setPalette(testPalette());
    QApplication::setFont(windowFont());
}

inline QString shown(const TSpinEdit* field) { return field->text(); }

// The field's own edit box, reached past the field as only a test does: to place the
// caret or the selection, or to change the box's QLineEdit settings behind the field.
inline QLineEdit* editBox(const TSpinEdit* field) { return field->findChild<QLineEdit*>(); }

// Fires one tick of the timer as its own timer event would.
inline void tick(QTimer* timer) {
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

inline QPoint centre(const QWidget* w) { return w->rect().center(); }

// The year field as the window builds it: MaxLength 4, range 1..9999, Value 1, and
// its OnChange signal connected last; a second control to take the focus away.
struct Window {
    QWidget window;
    TSpinEdit* field;
    QLineEdit* other;
    std::vector<QString> changes;     // the text seen by each OnChange signal
    int beeps = 0;
    std::vector<std::string> errors;

    // Replaces the field's change handler by one that runs as a window's handler slot does.
    void onChange(std::function<void()> handler) {
        QObject::disconnect(field, &TSpinEdit::OnChange, nullptr, nullptr);
        QObject::connect(field, &TSpinEdit::OnChange, field,
                         [handler = std::move(handler)] { foundation::runHandler(handler); });
    }

    Window() {
        window.resize(200, 80);
        field = new TSpinEdit(&window);
        field->setFont(windowFont());
        field->setGeometry(50, 6, 49, 22);
        field->setMaxLength(4);
        field->MaxValue = 9999;
        field->MinValue = 1;
        field->setValue(1);
        field->beep = [this] { ++beeps; };
        onChange([this] { changes.push_back(shown(field)); });
        other = new QLineEdit(&window);
        other->setObjectName(QStringLiteral("Other"));
        other->setGeometry(110, 6, 60, 22);
        QWidget::setTabOrder(field, other);
        foundation::setErrorReporter([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                errors.emplace_back(ex.what());
            }
        });
    }
    ~Window() { foundation::setErrorReporter({}); }

    // Shows the window with the focus on the other control.
    bool show() {
        other->setFocus();
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QLineEdit* box() const { return editBox(field); }
    TSpinButton* pair() const { return field->button(); }
    TTimerSpeedButton* up() const { return field->button()->upButton(); }
    TTimerSpeedButton* down() const { return field->button()->downButton(); }

    // Text written without raising, as if it had been typed before the count starts.
    void setText(const QString& text) {
        box()->setText(text);
        changes.clear();
    }
};

}  // namespace spintest
