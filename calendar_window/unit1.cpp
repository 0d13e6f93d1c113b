// SPDX-License-Identifier: GPL-3.0-or-later
// The year calendar window TForm1: its scrolling client area, its outer frame and its
// two handlers, FormCreate and OnChange.
#include "calendar_window/unit1.hpp"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "calendar_window/form_accessible.hpp"
#include "foundation/handler_error.hpp"
#include "calendar_window/year_calendar_logic.hpp"
#include "month_grid/tcalendar.hpp"
#include "year_field/tspinedit.hpp"

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("AutoScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Button);
    client_ = new calendar_window::ClientArea;
    client_->setObjectName(QStringLiteral("calendar_window::ClientArea"));
    client_->setFillRole(QPalette::Button);
    scroll_->setWidget(client_);
    layout->addWidget(scroll_);
    font_ = new calendar_window::FontSettings(this);
    // Wheel turns go to the focused control wherever the pointer is.
    qApp->installEventFilter(this);
    calendar_window::installFormAccessibility(this);
}

std::array<TCalendar*, 12> TForm1::grids() const {
    return {Cal1, Cal2, Cal3, Cal4, Cal5, Cal6, Cal7, Cal8, Cal9, Cal10, Cal11, Cal12};
}

static calendar_window::MonthGrids models(const std::array<TCalendar*, 12>& cals) {
    calendar_window::MonthGrids m{};
    for (std::size_t i = 0; i < cals.size(); ++i)
        m[i] = &cals[i]->model();
    return m;
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    foundation::runHandler([this] { calendar_window::showTodaysYear(models(grids()), *SpinEdit1); });
}

void TForm1::OnChange(QObject* /*Sender*/) {
    foundation::runHandler([this] { calendar_window::showFieldYear(models(grids()), *SpinEdit1); });
}

void TForm1::setColor(calendar_window::Color color) {
    color_ = color;
    const QPalette::ColorRole role = calendar_window::paletteRole(color);
    setBackgroundRole(role);
    client_->setFillRole(role);
}

void TForm1::updateScrollExtent() {
    QRect extent;
    for (QWidget* w : client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        extent |= w->geometry();
    client_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm1::setDesignedFrame(const QRect& frame) {
    designedFrame_ = frame;
    frameFitted_ = false;
    move(frame.topLeft());
    resize(frame.size());
}

// The stored size is the outer frame's. The decorations are known only once the window
// is shown: on X11 when the window manager has framed it, on Wayland where Qt draws the
// title bar itself before the window's first expose. Then shrink the client area by the
// frame the window reports, once. A compositor that draws the frame itself leaves the
// margins empty and the stored size to the client area.
void TForm1::fitOuterFrame() {
    if (frameFitted_ || !isVisible() || designedFrame_.isNull())
        return;
    const QWindow* window = windowHandle();
    const QMargins frame = window ? window->frameMargins() : QMargins();
    if (frame.isNull())
        return;   // no decorations (yet)
    frameFitted_ = true;
    resize(designedFrame_.width() - frame.left() - frame.right(),
           designedFrame_.height() - frame.top() - frame.bottom());
}

bool TForm1::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
        fitOuterFrame();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    // The window's own expose: the last moment to fit the frame before the first paint,
    // and on Wayland the first event after Qt has made its decorations.
    if (e->type() == QEvent::Expose) {
        if (watched == windowHandle())
            fitOuterFrame();
        return false;
    }
    if (e->type() != QEvent::Wheel)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this)
        return false;
    QWidget* focused = focusWidget();
    if (!focused || focused == target || !qobject_cast<TCalendar*>(focused))
        return false;
    // Hand the turn to the focused grid, in its own coordinates.
    auto* wheel = static_cast<QWheelEvent*>(e);
    const QPointF local = focused->mapFromGlobal(wheel->globalPosition());
    QWheelEvent forwarded(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                          wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                          wheel->source());
    QCoreApplication::sendEvent(focused, &forwarded);
    return true;
}
