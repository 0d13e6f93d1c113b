// SPDX-License-Identifier: GPL-3.0-or-later
// TTimerSpeedButton: one painted button of the pair, with its press, release and repeat timer.
#include "year_field/ttimerspeedbutton.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "foundation/error_report.hpp"
#include "foundation/exceptions.hpp"
#include "qt_support/win_bevels.hpp"
#include "year_field/spin_glyphs.hpp"

TTimerSpeedButton::TTimerSpeedButton(const QImage& glyph, QWidget* parent)
    : QWidget(parent), glyph_(glyph) {
    // Not marked opaque although every pixel is painted: the window's background is
    // filled faster as one rectangle than with the buttons cut out of it.
    setFocusPolicy(Qt::NoFocus);
}

TTimerSpeedButton::~TTimerSpeedButton() {
    foundation::leaveMouseMode(this);
}

bool TTimerSpeedButton::isOver(QPointF pos) const {
    const int x = static_cast<int>(std::floor(pos.x()));
    const int y = static_cast<int>(std::floor(pos.y()));
    return x >= 0 && x < width() && y >= 0 && y <= height();
}

bool TTimerSpeedButton::holdsMouse() const {
    // A popup or another modal window takes the mouse from the held button.
    if (!leftHeld_ || QApplication::activePopupWidget())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == window();
}

void TTimerSpeedButton::setShownPressed(bool pressed) {
    if (shownPressed_ == pressed)
        return;
    shownPressed_ = pressed;
    update();
}

// The button is opaque and looks the same wherever it is, and the window repaints both
// buttons on every year change: the picture of its last paint in the same look is drawn
// again, instead of its bevels' many one-pixel lines.
void TTimerSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    qt_support::paintKept(kept_, p, size(), palette(), shownPressed_, [this](QPainter& q) { paintButton(q); });
}

void TTimerSpeedButton::paintButton(QPainter& p) {
    const QPalette& pal = palette();
    const QBrush face = pal.button();
    qt_support::drawWinButton(p, rect(), pal, shownPressed_, &face);
    // Centred in the area inside the 2-pixel bevel; pushed one pixel right and down.
    int x = 2 + (width() - 4 - glyph_.width() + 1) / 2;
    int y = 2 + (height() - 4 - glyph_.height() + 1) / 2;
    if (shownPressed_) {
        ++x;
        ++y;
    }
    // The arrow in the button text colour, so that it stands out from the face in any
    // palette as the button texts do (black in every light palette).
    p.drawImage(x, y, glyphIn(pal.color(QPalette::Active, QPalette::ButtonText)));
}

const QImage& TTimerSpeedButton::glyphIn(const QColor& colour) {
    if (shownGlyph_.isNull() || shownGlyphColour_ != colour) {
        shownGlyph_ = year_field::glyphInColour(glyph_, colour);
        shownGlyphColour_ = colour;
    }
    return shownGlyph_;
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    foundation::guarded([&] {
        if (OnPress)
            OnPress();
        leftHeld_ = true;
        setShownPressed(true);
        foundation::enterMouseMode(this);
        if (!repeatTimer_) {
            repeatTimer_ = new QTimer(this);
            repeatTimer_->setObjectName(QStringLiteral("RepeatTimer"));
            connect(repeatTimer_, &QTimer::timeout, this, [this] { foundation::guarded([&] { repeatTick(); }); });
        }
        repeatTimer_->start(kFirstRepeatDelay);
        if (!repeatTimer_->isActive())
            throw Exception("Not enough timers available");
    });
}

void TTimerSpeedButton::repeatTick() {
    repeatTimer_->setInterval(kRepeatInterval);
    if (!shownPressed_ || !holdsMouse())
        return;
    try {
        if (OnClick)
            OnClick();
    } catch (...) {
        repeatTimer_->stop();
        foundation::reportError(std::current_exception());
    }
}

void TTimerSpeedButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (leftHeld_)
        setShownPressed(isOver(event->position()));
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !leftHeld_)
        return;
    leftHeld_ = false;
    foundation::leaveMouseMode(this);
    const bool over = isOver(event->position());
    setShownPressed(false);
    // Stopped before the step, so that a failing step leaves no idle ticking behind.
    if (repeatTimer_)
        repeatTimer_->stop();
    if (over)
        foundation::guarded([&] {
            if (OnClick)
                OnClick();
        });
}

void TTimerSpeedButton::cancelMouseMode() {
    leftHeld_ = false;
    foundation::leaveMouseMode(this);
    setShownPressed(false);
    if (repeatTimer_)
        repeatTimer_->stop();
}

void TTimerSpeedButton::hideEvent(QHideEvent* event) {
    cancelMouseMode();
    QWidget::hideEvent(event);
}

void TTimerSpeedButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        cancelMouseMode();
    QWidget::changeEvent(event);
}
