// SPDX-License-Identifier: GPL-3.0-or-later
// One grid cell for screen readers: its name, place, state and column header.
#include "month_grid/grid_cell_accessible.hpp"

#include <QDate>
#include <QLocale>
#include <QWindow>
#include <utility>

#include "month_grid/tcalendar.hpp"

namespace month_grid {

GridCellAccessible::GridCellAccessible(TCalendar* grid, GridCell cell)
    : grid_(grid), cell_(cell) {}

QString GridCellAccessible::cellName(const TCalendar& grid, GridCell cell) {
    const CalendarModel& model = grid.model();
    if (cell.row == 0)
        return QString::fromStdString(model.cellText(cell.col, 0));
    const int day = model.cellDay(cell.col, cell.row);
    if (!day)
        return {};
    // The locale's long form names the weekday, the day, the month and the year
    // ("суббота, 15 марта 2025 г."); QDate counts proleptic Gregorian like the model.
    const Ymd ymd = model.ymd();
    return QLocale().toString(QDate(ymd.year, ymd.month, day), QLocale::LongFormat);
}

bool GridCellAccessible::isValid() const { return !grid_.isNull(); }

QWindow* GridCellAccessible::window() const {
    if (!grid_)
        return nullptr;
    const QWidget* w = grid_->window();
    return w ? w->windowHandle() : nullptr;
}

QAccessibleInterface* GridCellAccessible::parent() const {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

bool GridCellAccessible::renamedSinceRead() {
    if (!grid_ || !readName_)
        return false;
    QString name = cellName(*grid_, cell_);
    if (name == *readName_)
        return false;
    readName_ = std::move(name);
    return true;
}

QString GridCellAccessible::text(QAccessible::Text t) const {
    if (!grid_ || t != QAccessible::Name)
        return {};
    readName_ = cellName(*grid_, cell_);
    return *readName_;
}

QRect GridCellAccessible::rect() const {
    if (!grid_ || !grid_->gridGeometry().sized())
        return {};
    const QRect r = grid_->cellRect(cell_);
    return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role GridCellAccessible::role() const {
    return cell_.row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State GridCellAccessible::state() const {
    QAccessible::State s;
    if (!grid_)
        return s;
    s.readOnly = true;   // day numbers are picked, never edited
    if (!grid_->isVisible())
        s.invisible = true;
    const CalendarModel& model = grid_->model();
    // Header and empty cells can never hold the selection.
    if (cell_.row > 0 && model.cellDay(cell_.col, cell_.row) != 0) {
        s.selectable = !model.ReadOnly();
        s.focusable = s.selectable;
    }
    if (isSelected()) {
        s.selected = true;
        s.focused = grid_->hasFocus();
    }
    return s;
}

void* GridCellAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool GridCellAccessible::isSelected() const {
    return grid_ && grid_->model().selectedCell() == cell_;
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    if (cell_.row == 0)
        return {};
    QAccessibleInterface* table = parent();
    QAccessibleTableInterface* t = table ? table->tableInterface() : nullptr;
    QAccessibleInterface* header = t ? t->cellAt(0, cell_.col) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

}  // namespace month_grid
