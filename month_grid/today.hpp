// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's local date. Read from the system clock through the C library, so that the
// real program can be started on a chosen date with faketime; tests inject a fixed day.
#include <functional>

#include "month_grid/calendar_arith.hpp"

namespace month_grid {

// Today's date, time of day dropped.
DateSerial today();

// Replaces the clock for tests; an empty function restores the system clock.
void setTodayProvider(std::function<DateSerial()> provider);

}  // namespace month_grid
