// SPDX-License-Identifier: GPL-3.0-or-later
// The month grid for screen readers: a 7 x 7 table, and the announcements of its changes.
#include "month_grid/tcalendar_accessible.hpp"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <array>

#include "month_grid/grid_cell_accessible.hpp"
#include "month_grid/tcalendar.hpp"
#include "qt_support/accessible_factory.hpp"

namespace {

constexpr int kColumns = month_grid::CalendarModel::kColumns;
constexpr int kRows = month_grid::CalendarModel::kRows;

int cellIndex(month_grid::GridCell cell) { return cell.row * kColumns + cell.col; }

// What the table answers for a row and column outside it. Qt's AT-SPI bridge uses the
// cell it gets for a client's row and column without a check (the extents at a row,
// whether a cell is selected, ...), so it must never get none: it gets this stand-in,
// which is no object to a client (it is not valid, so the bridge names it by the null
// path), has no place and spans no row or column.
class OutsideCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // QAccessibleInterface
    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return nullptr; }
};

// Where Qt has it (since Qt 6.5), the selection interface tells a reader which day is
// selected without a walk over the cells: one cell at a time, the selected day's.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#define YEARCAL_SELECTION_INTERFACE 1
#endif

class GridAccessible : public QAccessibleWidget,
#ifdef YEARCAL_SELECTION_INTERFACE
                       public QAccessibleSelectionInterface,
#endif
                       public QAccessibleTableInterface {
public:
    explicit GridAccessible(TCalendar* grid)
        : QAccessibleWidget(grid, QAccessible::Table),
          announcedLayout_(layoutOf(*grid)),
          announcedCell_(grid->model().selectedCell()),
          announcedFocus_(grid->hasFocus()) {}

    ~GridAccessible() override {
        for (QAccessible::Id id : cellIds_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        if (outsideId_)
            QAccessible::deleteAccessibleInterface(outsideId_);
    }

    TCalendar* grid() const { return static_cast<TCalendar*>(widget()); }

    // After a recompute: when the cells now stand for other days, the table is re-read.
    // The cells keep their objects, so each cell whose name changed since a reader read
    // it says so first: a reader that caches names (the AT-SPI bridge forwards name
    // changes, never a table reset) drops exactly those before it hears of the selection.
    void announceLayout() {
        announceRenamedCells();
        const Layout layout = layoutOf(*grid());
        if (layout != announcedLayout_) {
            announcedLayout_ = layout;
            QAccessibleTableModelChangeEvent reset(grid(), QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
            QAccessibleEvent described(grid(), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&described);
        }
        announceSelection();
    }

    // Tells assistive tools what changed since the last announcement. Gaining the focus
    // is told after Qt has announced the grid itself, so the cell is the last word.
    void announceSelection() {
        const month_grid::GridCell cell = grid()->model().selectedCell();
        const bool focused = grid()->hasFocus();
        if (cell != announcedCell_) {
            // The cell left is told too: a reader that caches states would still hold
            // it selected (the AT-SPI bridge turns each event into its cell's state).
            send(QAccessible::SelectionRemove, announcedCell_);
            announcedCell_ = cell;
            announcedFocus_ = focused;
            send(QAccessible::Selection, cell);
            if (focused)
                send(QAccessible::Focus, cell);
        } else if (focused && !announcedFocus_) {
            QTimer::singleShot(0, grid(), [g = grid()] {
                if (!QAccessible::isActive() || !g->hasFocus())
                    return;
                if (auto* self = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(g));
                    self && !self->announcedFocus_) {
                    self->announcedFocus_ = true;
                    self->send(QAccessible::Focus, g->model().selectedCell());
                }
            });
        } else {
            announcedFocus_ = focused;
        }
    }

    // QAccessibleInterface
    int childCount() const override { return kRows * kColumns; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        QAccessible::Id& id = cellIds_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new month_grid::GridCellAccessible(grid(), {index % kColumns, index / kColumns}));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || child->parent() != this)
            return -1;
        return cellIndex({cell->columnIndex(), cell->rowIndex()});
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // A point from a client may be anywhere: only one on the grid is mapped, so the
        // arithmetic stays within the screen's coordinates.
        const month_grid::GridGeometry& geometry = grid()->gridGeometry();
        if (!geometry.sized() || !QRect(grid()->mapToGlobal(QPoint(0, 0)), grid()->size()).contains(x, y))
            return nullptr;
        const QPoint p = grid()->mapFromGlobal(QPoint(x, y)) - grid()->clientRect().topLeft();
        if (p.y() < 0)
            return nullptr;
        const int col = geometry.hitColumn(p.x());
        const int row = geometry.hitRow(p.y());
        return col < 0 || row < 0 ? nullptr : child(cellIndex({col, row}));
    }
    QAccessibleInterface* focusChild() const override {
        return grid()->hasFocus() ? selectedChild() : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // The accessible name, else the buddy label: the month's caption.
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? QCoreApplication::translate("TCalendar", "Month grid") : name;
        }
        if (t == QAccessible::Description) {
            // The caption names only the month; the year is told here.
            const month_grid::Ymd ymd = grid()->model().ymd();
            return QLocale().standaloneMonthName(ymd.month) + QLatin1Char(' ') + QString::number(ymd.year);
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
#ifdef YEARCAL_SELECTION_INTERFACE
        if (t == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(t);
    }

#ifdef YEARCAL_SELECTION_INTERFACE
    // QAccessibleSelectionInterface: a day is picked with the mouse, the keys or the
    // wheel; a reader only hears which one is.
    int selectedItemCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedItems() const override { return selectedCells(); }
    QAccessibleInterface* selectedItem(int index) const override {
        return index == 0 ? selectedChild() : nullptr;
    }
    bool isSelected(QAccessibleInterface* item) const override {
        return item && item == selectedChild();
    }
    bool select(QAccessibleInterface* item) override { return isSelected(item); }
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }
#endif

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override {
        // The buddy label the window gave the grid, as Qt relates it: the month's name.
        const auto labels = relations(QAccessible::Label);
        return labels.isEmpty() ? nullptr : labels.first().first;
    }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= kRows || column < 0 || column >= kColumns) {
            if (!outsideId_)
                outsideId_ = QAccessible::registerAccessibleInterface(new OutsideCell);
            return QAccessible::accessibleInterface(outsideId_);
        }
        return child(cellIndex({column, row}));
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override {
        return {selectedChild()};
    }
    QString columnDescription(int column) const override {
        return column >= 0 && column < kColumns
                   ? QString::fromStdString(grid()->model().cellText(column, 0)) : QString();
    }
    int columnCount() const override { return kColumns; }
    QString rowDescription(int) const override { return {}; }
    int rowCount() const override { return kRows; }
    // One day is selected at a time, never a whole row or column.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells stand for positions and read the model when asked: nothing to rebuild.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The cell of the selected day: the one cell the table, its selection and the focus
    // tell of.
    QAccessibleInterface* selectedChild() const { return child(cellIndex(grid()->model().selectedCell())); }

    // Only a cell whose name an assistive tool has read can be known to it by name.
    void announceRenamedCells() {
        for (const QAccessible::Id id : cellIds_) {
            auto* cell = id ? static_cast<month_grid::GridCellAccessible*>(QAccessible::accessibleInterface(id)) : nullptr;
            if (!cell || !cell->renamedSinceRead())
                continue;
            QAccessibleEvent renamed(cell, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }

    void send(QAccessible::Event type, month_grid::GridCell cell) {
        QAccessibleEvent event(grid(), type);
        event.setChild(cellIndex(cell));
        QAccessible::updateAccessibility(&event);
    }

    // What the cells' names depend on, beside the weekday table.
    struct Layout {
        int year, month, startOfWeek;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    static Layout layoutOf(const TCalendar& grid) {
        const month_grid::CalendarModel& m = grid.model();
        return {m.Year(), m.Month(), m.StartOfWeek()};
    }

    mutable std::array<QAccessible::Id, kRows * kColumns> cellIds_{};
    mutable QAccessible::Id outsideId_ = 0;
    Layout announcedLayout_;
    month_grid::GridCell announcedCell_;
    bool announcedFocus_;
};

QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TCalendar::staticMetaObject.className()))
        if (auto* grid = qobject_cast<TCalendar*>(object))
            return new GridAccessible(grid);
    return nullptr;
}

GridAccessible* accessibleFor(TCalendar& grid) {
    return dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(&grid));
}

}  // namespace

namespace month_grid {

void installGridAccessibility(TCalendar* grid) {
    qt_support::useAccessibleFactory(grid, &gridFactory, &qt_support::isInterfaceOf<GridAccessible>);
}

void announceGridLayout(TCalendar& grid) {
    if (!QAccessible::isActive())
        return;
    if (GridAccessible* a = accessibleFor(grid))
        a->announceLayout();
}

void announceSelectedCell(TCalendar& grid) {
    if (!QAccessible::isActive())
        return;
    if (GridAccessible* a = accessibleFor(grid))
        a->announceSelection();
}

}  // namespace month_grid
