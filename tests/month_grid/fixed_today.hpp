// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pins today's date for the life of the object, so grids created meanwhile read it.
#include "month_grid/calendar_arith.hpp"
#include "month_grid/today.hpp"

class FixedToday {
public:
    FixedToday(int y, int m, int d) { set(y, m, d); }
    ~FixedToday() { cal::setTodayProvider({}); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    void set(int y, int m, int d) {
        const cal::DateSerial day = cal::encodeUnchecked(y, m, d);
        cal::setTodayProvider([day] { return day; });
    }
};
