// SPDX-License-Identifier: GPL-3.0-or-later
// The month grid's held date, its day layout over the 7 x 7 cells and its selection.
#include "month_grid/calendar_model.hpp"

#include "foundation/exceptions.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"

namespace month_grid {

CalendarModel::CalendarModel() {
    setHeldDate(today());
    recomputeLayout();
}

void CalendarModel::setHeldDate(DateSerial serial) {
    setHeldDate(serial, decode(serial));
}

void CalendarModel::setHeldDate(DateSerial serial, Ymd ymd) {
    date_ = serial;
    ymd_ = ymd;
}

int CalendarModel::GetDateElement(int index) const {
    switch (index) {
    case kYear: return ymd_.year;
    case kMonth: return ymd_.month;
    case kDay: return ymd_.day;
    default: return -1;
    }
}

void CalendarModel::SetDateElement(int index, int value) {
    if (value < 1)
        return;
    Ymd next = ymd_;
    switch (index) {
    case kYear:
        if (value == next.year) return;
        next.year = value;
        break;
    case kMonth:
        if (value > 12 || value == next.month) return;
        next.month = value;
        break;
    case kDay:
        if (value > daysThisMonth() || value == next.day) return;
        next.day = value;
        break;
    default:
        return;
    }
    if (!isValidDate(next.year, next.month, next.day))
        throw EConvertError(kDateEncodeError);

    setHeldDate(encodeUnchecked(next.year, next.month, next.day), next);
    useCurrentDate_ = false;
    recomputeLayout();
    if (dateChanged)
        dateChanged();
}

void CalendarModel::setUseCurrentDate(bool value) {
    if (value == useCurrentDate_)
        return;
    useCurrentDate_ = value;
    if (value) {
        setHeldDate(today());
        recomputeLayout();
    }
}

void CalendarModel::setStartOfWeek(int value) {
    if (value < 0 || value > 6 || value == startOfWeek_)
        return;
    startOfWeek_ = value;
    recomputeLayout();
}

void CalendarModel::recomputeLayout() {
    {
        struct Flag {
            bool& f;
            explicit Flag(bool& flag) : f(flag) { f = true; }
            ~Flag() { f = false; }
        } flag(recomputing_);

        const int firstWeekday = dayOfWeek(date_ - (ymd_.day - 1));                 // 1..7
        const int w = (firstWeekday - startOfWeek_ + 7) % 7;                        // 0..6
        dayOffset_ = w == 0 ? -5 : 2 - w;                                           // -5..1
        const int k = ymd_.day - dayOffset_;                                        // 0..36
        moveSelection(k % 7, k / 7 + 1);
        if (view_)
            view_->invalidateGrid();
    }
    if (listener_)
        listener_->layoutChanged();
}

std::string CalendarModel::cellText(int col, int row) const {
    if (row == 0)
        return col >= 0 && col < kColumns ? shortDayNames()[(startOfWeek_ + col) % 7] : std::string();
    const int n = cellDay(col, row);
    return n ? std::to_string(n) : std::string();
}

bool CalendarModel::canSelectCell(int col, int row) const {
    if (readOnly_ && !recomputing_)
        return false;
    return row == 0 ? !cellText(col, row).empty() : cellDay(col, row) != 0;
}

void CalendarModel::moveSelection(int col, int row) {
    if (col < 0 || col >= kColumns || row < 0 || row >= kRows)
        throw EInvalidGridOperation(kGridIndexError);
    if (!canSelectCell(col, row))
        return;
    const GridCell old = selected_;
    selected_ = {col, row};
    // A layout change repaints the whole grid afterwards.
    if (view_ && !recomputing_) {
        view_->invalidateCell(old);
        view_->invalidateCell(selected_);
    }
    // A layout change tells of its selection as part of the whole.
    if (listener_ && old != selected_ && !recomputing_)
        listener_->selectionMoved(old, selected_);
}

void CalendarModel::clickSelected() {
    // A header cell's text is a name, not a number: nothing to write.
    const int day = cellDay(selected_.col, selected_.row);
    if (day)
        setDay(day);
}

}  // namespace month_grid
