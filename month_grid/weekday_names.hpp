// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process-wide table of abbreviated weekday names, index 0 = Sunday .. 6 = Saturday.
// The Qt layer fills it from the user's locale; every month grid reads it when it
// paints its header row.
#include <array>
#include <string>

namespace month_grid {

using WeekdayNames = std::array<std::string, 7>;

const WeekdayNames& defaultShortDayNames();   // "Sun" .. "Sat"
const WeekdayNames& shortDayNames();

// An empty entry takes its default.
void setShortDayNames(const WeekdayNames& names);

}  // namespace month_grid
