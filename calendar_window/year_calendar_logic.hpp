// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year calendar window's own behaviour: what its two handlers do (FormCreate and
// OnChange, see year_change_chain.hpp), over the twelve month grids (grid i shows month
// i) and the year field.
#include <array>

#include "month_grid/calendar_model.hpp"
#include "year_field/spin_value.hpp"

namespace calendar_window {

using MonthGrids = std::array<month_grid::CalendarModel*, 12>;

// Sets grid i to month i of the year now in the field, grid by grid, reading the
// field afresh before each grid. Years below 1 are left to the grids, which ignore them.
void showFieldYear(const MonthGrids& grids, const year_field::SpinValue& yearField);

// Start-up: puts today's year (held by grid 1) into the field, whose change event shows
// it, then sets every grid once more.
void showTodaysYear(const MonthGrids& grids, year_field::SpinValue& yearField);

}  // namespace calendar_window
