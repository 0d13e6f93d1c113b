// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of every month of years 1..9999 for each first weekday, against a layout
// worked out from std::chrono: day offset, the 42 body cell texts and the selected cell.
#include <array>
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "fixed_today.hpp"
#include "month_grid/calendar_model.hpp"

namespace {

using namespace std::chrono;

struct ExpectedLayout {
    int dayOffset;
    int daysInMonth;
    month_grid::GridCell selected;
};

// Column of day 1 counted from the first weekday; the cell k = row-1 .. (col) holds day k - col1 + 1.
ExpectedLayout expectedLayout(int y, unsigned m, int d, int startOfWeek) {
    const int firstWeekday = int(weekday{sys_days{year{y} / month{m} / 1}}.c_encoding());  // 0 = Sunday
    const int col1 = (firstWeekday - startOfWeek + 7) % 7;
    const int dim = int(unsigned(year_month_day_last{year{y} / month{m} / last}.day()));
    const int k = col1 + d - 1;
    return {1 - col1, dim, {k % 7, k / 7 + 1}};
}

class EveryMonthLayout : public ::testing::TestWithParam<int> {};

TEST_P(EveryMonthLayout, MatchesChrono) {
    const int startOfWeek = GetParam();
    std::array<std::string, 32> texts;   // "" for an empty cell, then "1" .. "31"
    for (int n = 1; n <= 31; ++n)
        texts[n] = std::to_string(n);

    FixedToday today(2025, 3, 15);
    month_grid::CalendarModel grid;
    grid.setStartOfWeek(startOfWeek);

    int failures = 0;
    for (int y = 1; y <= 9999 && failures < 10; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const int dim = int(unsigned(year_month_day_last{year{y} / month{m} / last}.day()));
            const int d = 1 + (y * 12 + int(m)) % dim;   // walks over every day of the month
            grid.setDay(1);
            grid.setYear(y);
            grid.setMonth(int(m));
            grid.setDay(d);
            const ExpectedLayout want = expectedLayout(y, m, d, startOfWeek);

            bool ok = grid.ymd() == month_grid::Ymd{y, int(m), d} && grid.dayOffset() == want.dayOffset
                   && grid.selectedCell() == want.selected;
            for (int row = 1; row < 7 && ok; ++row)
                for (int col = 0; col < 7 && ok; ++col) {
                    const int n = (row - 1) * 7 + col + want.dayOffset;
                    ok = grid.cellText(col, row) == texts[n >= 1 && n <= want.daysInMonth ? n : 0];
                }
            if (!ok) {
                ++failures;
                ADD_FAILURE() << y << '-' << m << '-' << d << " start " << startOfWeek
                              << ": offset " << grid.dayOffset() << " (want " << want.dayOffset
                              << "), selected " << grid.selectedCell().col << ','
                              << grid.selectedCell().row << " (want " << want.selected.col << ','
                              << want.selected.row << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StartOfWeek, EveryMonthLayout, ::testing::Range(0, 7));

}  // namespace
