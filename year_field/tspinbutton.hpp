// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year field's button pair: the up button above, the down button below, the
// down button lying over the up button's last row. It never takes the focus; a
// press on either button gives the focus to FocusControl.
#include <QWidget>
#include <functional>

class TTimerSpeedButton;

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 15;
    static constexpr int kInitialHeight = 17;

    explicit TSpinButton(QWidget* parent = nullptr);

    QWidget* FocusControl = nullptr;
    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

    TTimerSpeedButton* upButton() const { return up_; }
    TTimerSpeedButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();
    void focusControl();

    TTimerSpeedButton* up_;
    TTimerSpeedButton* down_;
};
