// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One button of the year field's button pair: a painted push button that steps on
// its release and auto-repeats while held (first tick after 400 ms, then every 100 ms).
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "foundation/mouse_mode.hpp"
#include "qt_support/kept_picture.hpp"

class QPainter;
class QTimer;

class TTimerSpeedButton : public QWidget, public foundation::MouseModeOwner {
    Q_OBJECT
public:
    static constexpr int kFirstRepeatDelay = 400;
    static constexpr int kRepeatInterval = 100;

    TTimerSpeedButton(const QImage& glyph, QWidget* parent = nullptr);
    ~TTimerSpeedButton() override;

    // One step: on the release over the button and on every repeat tick while held.
    std::function<void()> OnClick;
    // Runs first on a left press (the pair moves the focus to its field here).
    std::function<void()> OnPress;

    bool isShownPressed() const { return shownPressed_; }
    // Created on the first press (object name "RepeatTimer"); null before.
    QTimer* repeatTimer() const { return repeatTimer_; }

    // Ends a press without a step: shown up, repeat stopped.
    void cancelMouseMode() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The row just below the button still counts as over it.
    bool isOver(QPointF pos) const;
    bool holdsMouse() const;
    void setShownPressed(bool pressed);
    void repeatTick();

    // The glyph as drawn, in the colour it was last drawn in.
    const QImage& glyphIn(const QColor& colour);
    void paintButton(QPainter& p);

    QImage glyph_;
    QImage shownGlyph_;
    QColor shownGlyphColour_;
    QTimer* repeatTimer_ = nullptr;
    qt_support::KeptPicture<qt_support::WidgetLook<bool>> kept_;   // by pressed or not
    bool shownPressed_ = false;
    bool leftHeld_ = false;
};
