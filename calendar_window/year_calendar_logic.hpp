// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year calendar window's own behaviour: what its two handlers do (FormCreate and
// OnChange, see year_change_chain.hpp), over the twelve month grids (grid i shows month
// i) and the year field.
#include <array>

#include "month_grid/calendar_model.hpp"
#include "year_field/spin_value.hpp"

namespace yearcal {

using MonthGrids = std::array<cal::CalendarModel*, 12>;

// Sets grid i to month i of the year now in the field, grid by grid, reading the
// field afresh before each grid. Years below 1 are left to the grids, which ignore them.
void showFieldYear(const MonthGrids& grids, const spin::SpinValue& yearField);

// Start-up: puts today's year (held by grid 1) into the field, whose change event shows
// it, then sets every grid once more.
void showTodaysYear(const MonthGrids& grids, spin::SpinValue& yearField);

}  // namespace yearcal
