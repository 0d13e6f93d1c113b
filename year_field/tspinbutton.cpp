// SPDX-License-Identifier: GPL-3.0-or-later
// TSpinButton: the up and down buttons of the year field, one above the other.
#include "year_field/tspinbutton.hpp"

#include "year_field/spin_glyphs.hpp"
#include "year_field/ttimerspeedbutton.hpp"

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent),
      up_(new TTimerSpeedButton(year_field::spinUpGlyph(), this)),
      down_(new TTimerSpeedButton(year_field::spinDownGlyph(), this)) {
    setObjectName(QStringLiteral("SpinButton"));
    setFocusPolicy(Qt::NoFocus);
    // Only the left button does anything here; no context menu either.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMinimumWidth(kMinWidth);

    up_->setObjectName(QStringLiteral("UpButton"));
    down_->setObjectName(QStringLiteral("DownButton"));
    // The down button covers the up button's last row, for painting and presses.
    down_->raise();

    up_->OnPress = [this] { focusControl(); };
    down_->OnPress = [this] { focusControl(); };
    up_->OnClick = [this] {
        if (OnUpClick) OnUpClick();
    };
    down_->OnClick = [this] {
        if (OnDownClick) OnDownClick();
    };

    resize(kMinWidth, kInitialHeight);
    layoutButtons();
}

void TSpinButton::focusControl() {
    if (FocusControl && !FocusControl->hasFocus())
        FocusControl->setFocus(Qt::MouseFocusReason);
}

void TSpinButton::layoutButtons() {
    const int w = width();
    const int h = height();
    up_->setGeometry(0, 0, w, h / 2);
    down_->setGeometry(0, h / 2 - 1, w, h - h / 2 + 1);
}

void TSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutButtons();
}
