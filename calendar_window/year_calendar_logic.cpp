// SPDX-License-Identifier: GPL-3.0-or-later
// The year-change handler's rules: every grid to the field's year and its own month.
#include "calendar_window/year_calendar_logic.hpp"

#include <algorithm>

namespace calendar_window {
namespace {

void showMonth(month_grid::CalendarModel& grid, std::int32_t year, int month) {
    // A grid keeps its day while its year and then its month are written. Where that
    // day does not exist on the way (31 January to February, 29 February to a common
    // year), it first moves to the last day that does, so every grid reaches its month.
    const int targetYear = year >= 1 ? year : grid.Year();
    if (targetYear <= 9999) {
        const int last = std::min(month_grid::daysInMonth(targetYear, grid.Month()),
                                  month_grid::daysInMonth(targetYear, month));
        if (grid.Day() > last)
            grid.setDay(last);
    }
    grid.setYear(year);
    grid.setMonth(month);
}

}  // namespace

void showFieldYear(const MonthGrids& grids, const year_field::SpinValue& yearField) {
    for (int i = 0; i < 12; ++i)
        showMonth(*grids[i], yearField.Value(), i + 1);
}

void showTodaysYear(const MonthGrids& grids, year_field::SpinValue& yearField) {
    grids[0]->setUseCurrentDate(true);
    yearField.setValue(grids[0]->Year());
    grids[0]->setUseCurrentDate(false);
    showFieldYear(grids, yearField);
}

}  // namespace calendar_window
