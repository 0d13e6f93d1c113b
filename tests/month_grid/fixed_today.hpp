// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pins today's date for the life of the object, so grids created meanwhile read it.
#include "month_grid/calendar_arith.hpp"
#include "month_grid/today.hpp"

class FixedToday {
public:
    FixedToday(int y, int m, int d) { set(y, m, d); }
    ~FixedToday() { month_grid::setTodayProvider({}); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    void set(int y, int m, int d) {
        const month_grid::DateSerial day = month_grid::encodeUnchecked(y, m, d);
        month_grid::setTodayProvider([day] { return day; });
    }
};
