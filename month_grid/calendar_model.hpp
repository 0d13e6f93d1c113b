// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one month grid holds and computes: the held date and its elements, the day
// layout of the held month over 7 x 7 cells (row 0 = weekday names, rows 1..6 = weeks),
// the selected cell and the texts of all cells. No Qt: the grid widget paints from it.
#include <cstdint>
#include <functional>
#include <string>

#include "month_grid/calendar_arith.hpp"

namespace month_grid {

struct GridCell {
    int col = 0;  // 0..6
    int row = 0;  // 0..6, 0 = header
    friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

// Told which parts of the grid must be repainted; nothing else.
class GridView {
public:
    virtual ~GridView() = default;
    virtual void invalidateGrid() = 0;
    virtual void invalidateCell(GridCell cell) = 0;
};

// Told what changed, after the change is in place: what screen readers announce.
class GridListener {
public:
    virtual ~GridListener() = default;
    // The held date or the week start was set: the cells may stand for other days, and
    // the selection may have moved with them.
    virtual void layoutChanged() = 0;
    // The selection moved to another cell, outside a layout change.
    virtual void selectionMoved(GridCell from, GridCell to) = 0;
};

class CalendarModel {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 7;
    enum Element { kYear = 1, kMonth = 2, kDay = 3 };

    // Holds today's date, with UseCurrentDate on and the week starting on Sunday.
    CalendarModel();
    CalendarModel(const CalendarModel&) = delete;
    CalendarModel& operator=(const CalendarModel&) = delete;

    // 1 = year, 2 = month, 3 = day; any other index reads -1.
    int GetDateElement(int index) const;
    // Values below 1, months above 12, days beyond the month, equal values and other
    // indexes are ignored; a date that does not exist raises EConvertError and changes
    // nothing. A change recomputes the layout and then calls dateChanged.
    void SetDateElement(int index, int value);

    int Year() const { return GetDateElement(kYear); }
    int Month() const { return GetDateElement(kMonth); }
    int Day() const { return GetDateElement(kDay); }
    void setYear(int v) { SetDateElement(kYear, v); }
    void setMonth(int v) { SetDateElement(kMonth, v); }
    void setDay(int v) { SetDateElement(kDay, v); }

    bool UseCurrentDate() const { return useCurrentDate_; }
    void setUseCurrentDate(bool value);   // true (from false) reloads today's date

    int StartOfWeek() const { return startOfWeek_; }
    void setStartOfWeek(int value);       // 0 = Sunday .. 6 = Saturday; others ignored

    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool value) { readOnly_ = value; }

    DateSerial date() const { return date_; }
    Ymd ymd() const { return ymd_; }
    int dayOffset() const { return dayOffset_; }        // -5..1
    bool recomputing() const { return recomputing_; }
    GridCell selectedCell() const { return selected_; }
    int daysThisMonth() const { return daysInMonth(ymd_.year, ymd_.month); }

    // Day number shown in a body cell, 0 for an empty cell or a header cell. Inline: a
    // repaint asks for every cell of twelve grids.
    int cellDay(int col, int row) const {
        if (row < 1 || row >= kRows || col < 0 || col >= kColumns)
            return 0;
        const int n = col + dayOffset_ + 7 * (row - 1);
        return n >= 1 && n <= daysThisMonth() ? n : 0;
    }
    // Weekday name for row 0, the day number for a body cell, "" for an empty cell.
    std::string cellText(int col, int row) const;

    // Whether the cell may become the selected cell.
    bool canSelectCell(int col, int row) const;
    // Selects the cell if canSelectCell accepts it (else nothing happens); a cell
    // outside 0..6 raises EInvalidGridOperation.
    void moveSelection(int col, int row);
    // The day write that ends a click: the selected cell's day becomes Day.
    void clickSelected();

    void setView(GridView* view) { view_ = view; }
    void setListener(GridListener* listener) { listener_ = listener; }

    // Called after every change of the held date, the new layout in place.
    std::function<void()> dateChanged;

private:
    void setHeldDate(DateSerial serial);
    void setHeldDate(DateSerial serial, Ymd ymd);   // ymd already known to match serial
    void recomputeLayout();

    DateSerial date_ = 0;
    Ymd ymd_{1899, 12, 30};           // decoded date_, kept in step with it
    bool useCurrentDate_ = true;
    int startOfWeek_ = 0;
    bool readOnly_ = false;
    int dayOffset_ = 1;
    bool recomputing_ = false;
    GridCell selected_{0, 1};
    GridView* view_ = nullptr;
    GridListener* listener_ = nullptr;
};

}  // namespace month_grid
