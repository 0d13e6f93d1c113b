// SPDX-License-Identifier: GPL-3.0-or-later
// TCalendar: size, focus, mouse, keyboard and wheel. Painting is in tcalendar_paint.cpp.
#include "month_grid/tcalendar.hpp"

#include "month_grid/tcalendar_accessible.hpp"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <optional>

#include "foundation/error_report.hpp"

namespace {

std::optional<month_grid::GridKey> gridKey(int key) {
    switch (key) {
    case Qt::Key_Left: return month_grid::GridKey::Left;
    case Qt::Key_Right: return month_grid::GridKey::Right;
    case Qt::Key_Up: return month_grid::GridKey::Up;
    case Qt::Key_Down: return month_grid::GridKey::Down;
    case Qt::Key_Home: return month_grid::GridKey::Home;
    case Qt::Key_End: return month_grid::GridKey::End;
    case Qt::Key_PageUp: return month_grid::GridKey::PageUp;
    case Qt::Key_PageDown: return month_grid::GridKey::PageDown;
    default: return std::nullopt;
    }
}

// Focus changes inside the window, as opposed to the window itself being (de)activated.
bool movesFocusWithinWindow(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TCalendar::TCalendar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted, the frame included, yet the grid is not marked opaque:
    // Qt's own cut-outs of opaque children from the window's background fill cost more
    // than the fill they save.
    month_grid::installGridAccessibility(this);
    model_.setView(this);
    model_.setListener(this);
    model_.dateChanged = [this] { emit dateChanged(); };
    resize(sizeHint());
}

TCalendar::~TCalendar() {
    foundation::leaveMouseMode(this);
    model_.setView(nullptr);
    model_.setListener(nullptr);
}

QRect TCalendar::clientRect() const {
    return rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
}

QRect TCalendar::cellRect(month_grid::GridCell cell) const {
    const month_grid::CellRect r = geometry_.cellRect(cell.col, cell.row);
    return QRect(r.left + kFrameWidth, r.top + kFrameWidth, r.width(), r.height());
}

bool TCalendar::isActiveControl() const {
    const QWidget* w = window();
    return w && w->focusWidget() == this;
}

QPoint TCalendar::toClient(QPointF widgetPos) const {
    const QPoint p = widgetPos.toPoint();
    return {p.x() - kFrameWidth, p.y() - kFrameWidth};
}

void TCalendar::invalidateGrid() {
    update();
}

void TCalendar::invalidateCell(month_grid::GridCell cell) {
    const month_grid::CellRect r = geometry_.cellRectWithLines(cell.col, cell.row);
    update(QRect(r.left + kFrameWidth, r.top + kFrameWidth, r.width(), r.height()));
}

void TCalendar::layoutChanged() {
    month_grid::announceGridLayout(*this);
}

void TCalendar::selectionMoved(month_grid::GridCell, month_grid::GridCell) {
    month_grid::announceSelectedCell(*this);
}

QSize TCalendar::headerCellSize(QSize gridSize) {
    month_grid::GridGeometry geometry;
    geometry.resize(gridSize.width() - 2 * kFrameWidth, gridSize.height() - 2 * kFrameWidth);
    const month_grid::CellRect cell = geometry.cellRect(0, 0);
    return {cell.width(), cell.height()};
}

void TCalendar::resizeEvent(QResizeEvent* event) {
    foundation::guarded([&] {
        const QSize client = event->size() - QSize(2 * kFrameWidth, 2 * kFrameWidth);
        geometry_.resize(client.width(), client.height());
        update();
    });
}

// ---- Selection ------------------------------------------------------------------

void TCalendar::focusMove(month_grid::GridCell cell) {
    model_.moveSelection(cell.col, cell.row);
    click();
}

void TCalendar::click() {
    if (OnClick)
        OnClick(this);
    model_.clickSelected();
}

// ---- Mouse ----------------------------------------------------------------------

// Qt has already handed the focus to the grid on the press (running the focusOutEvent
// of the control that had it, which may move the focus on); the press counts only if the
// grid kept it.
bool TCalendar::pressAllowed() const { return geometry_.sized() && isActiveControl(); }

void TCalendar::mousePressEvent(QMouseEvent* event) {
    foundation::guarded([&] {
        if (!pressAllowed() || event->button() != Qt::LeftButton || selecting_)
            return;
        const QPoint p = toClient(event->position());
        if (const auto cell = geometry_.hitBodyCell(p.x(), p.y()))
            beginSelecting(*cell);
    });
}

void TCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    foundation::guarded([&] {
        if (!pressAllowed() || event->button() != Qt::LeftButton)
            return;
        if (OnDblClick)
            OnDblClick(this);
    });
}

void TCalendar::mouseMoveEvent(QMouseEvent* event) {
    foundation::guarded([&] {
        if (selecting_)
            selectUnderPointer(toClient(event->position()));
    });
}

void TCalendar::mouseReleaseEvent(QMouseEvent* event) {
    foundation::guarded([&] {
        if (!selecting_)
            return;
        selectUnderPointer(toClient(event->position()));
        endSelecting();
        click();
    });
}

void TCalendar::beginSelecting(month_grid::GridCell cell) {
    selecting_ = true;
    autoStepTimer_.start(kAutoStepMs, this);
    foundation::enterMouseMode(this);
    model_.moveSelection(cell.col, cell.row);
}

void TCalendar::endSelecting() {
    selecting_ = false;
    autoStepTimer_.stop();
    foundation::leaveMouseMode(this);
}

void TCalendar::cancelMouseMode() {
    if (selecting_)
        endSelecting();
}

void TCalendar::selectUnderPointer(QPoint clientPos) {
    const auto cell = geometry_.hitBodyCell(clientPos.x(), clientPos.y());
    if (cell && *cell != model_.selectedCell())
        model_.moveSelection(cell->col, cell->row);
}

void TCalendar::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoStepTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    foundation::guarded([&] { autoStep(); });
}

void TCalendar::autoStep() {
    if (!selecting_) {
        autoStepTimer_.stop();
        return;
    }
    const QPoint pointer = toClient(pointerSource_ ? pointerSource_() : mapFromGlobal(QCursor::pos()));
    const month_grid::GridCell from = model_.selectedCell();
    const month_grid::GridCell to = geometry_.autoStepTarget(from, pointer.x(), pointer.y());
    if (to != from)
        model_.moveSelection(to.col, to.row);
}

// The drag ends without a click whenever the grid can no longer see its release.
void TCalendar::hideEvent(QHideEvent* event) {
    cancelMouseMode();
    QWidget::hideEvent(event);
}

bool TCalendar::event(QEvent* event) {
    if (event->type() == QEvent::UngrabMouse || event->type() == QEvent::EnabledChange)
        cancelMouseMode();
    if (event->type() == QEvent::PaletteChange)
        colours_.reset();
    return QWidget::event(event);
}

// ---- Keyboard -------------------------------------------------------------------

void TCalendar::keyPressEvent(QKeyEvent* event) {
    event->accept();
    foundation::guarded([&] {
        if (OnKeyDown)
            OnKeyDown(this, event->key(), event->modifiers());
        if (const auto key = gridKey(event->key())) {
            const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
            if (const auto target = month_grid::keyTarget(*key, ctrl, model_.selectedCell(),
                                                   geometry_.pageWidth(), geometry_.pageHeight()))
                focusMove(*target);
            return;
        }
        if (OnKeyPress)
            for (const QChar c : event->text())
                OnKeyPress(this, c);
    });
}

void TCalendar::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    foundation::guarded([&] {
        if (OnKeyUp)
            OnKeyUp(this, event->key(), event->modifiers());
    });
}

// ---- Wheel ----------------------------------------------------------------------

void TCalendar::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (!hasFocus())
        return;
    foundation::guarded([&] {
        wheel_.add(event->angleDelta().y(), [this](bool towardUser) {
            const month_grid::GridCell sel = model_.selectedCell();
            if (towardUser && sel.row < month_grid::CalendarModel::kRows - 1)
                focusMove({sel.col, sel.row + 1});
            else if (!towardUser && sel.row > 1)
                focusMove({sel.col, sel.row - 1});
        });
    });
}

// ---- Focus ----------------------------------------------------------------------

// Only the selected cell shows the focus, so only it is repainted (QWidget's own
// handlers would repaint the whole grid).
void TCalendar::focusInEvent(QFocusEvent* event) {
    foundation::guarded([&] {
        invalidateCell(model_.selectedCell());
        month_grid::announceSelectedCell(*this);
        if (OnEnter && movesFocusWithinWindow(event->reason()))
            OnEnter(this);
    });
}

void TCalendar::focusOutEvent(QFocusEvent* event) {
    foundation::guarded([&] {
        cancelMouseMode();
        invalidateCell(model_.selectedCell());
        month_grid::announceSelectedCell(*this);
        if (OnExit && movesFocusWithinWindow(event->reason()))
            OnExit(this);
    });
}
