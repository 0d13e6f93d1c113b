// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide weekday table and its built-in defaults.
#include "month_grid/weekday_names.hpp"

namespace month_grid {
namespace {

WeekdayNames& table() {
    static WeekdayNames names = defaultShortDayNames();
    return names;
}

}  // namespace

const WeekdayNames& defaultShortDayNames() {
    static const WeekdayNames names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return names;
}

const WeekdayNames& shortDayNames() { return table(); }

void setShortDayNames(const WeekdayNames& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        table()[i] = names[i].empty() ? defaultShortDayNames()[i] : names[i];
}

}  // namespace month_grid
