// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable dates in test failure messages.
#include <ostream>

#include "month_grid/calendar_arith.hpp"

namespace month_grid {
inline void PrintTo(const Ymd& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }
}  // namespace month_grid
