// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of a month grid as assistive tools see it: a column header named with the
// weekday shown, or a day cell named with its full date in the user's locale. Cells
// have no widget of their own; the grid's table interface creates and owns them.
#include <QAccessibleInterface>
#include <QPointer>
#include <optional>

#include "month_grid/calendar_model.hpp"

class TCalendar;

namespace month_grid {

class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(TCalendar* grid, GridCell cell);

    // "" for an empty cell; a header cell's weekday; a day cell's long date.
    static QString cellName(const TCalendar& grid, GridCell cell);

    // Whether the name differs from the one assistive tools last read (they may hold it
    // in a cache); if so, the new name counts as told. False for a name never read.
    bool renamedSinceRead();

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.col; }
    int rowIndex() const override { return cell_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<TCalendar> grid_;
    GridCell cell_;
    mutable std::optional<QString> readName_;   // the name last read, if any
};

}  // namespace month_grid
