// SPDX-License-Identifier: GPL-3.0-or-later
// Every day of 1..9999 against std::chrono: encode, decode, weekday, leap years.
#include <chrono>

#include <gtest/gtest.h>

#include "month_grid/calendar_arith.hpp"

namespace {

using namespace std::chrono;

TEST(CalendarArith, EveryDayMatchesChrono) {
    const sys_days epoch = sys_days{year{1899} / December / 30};   // day 0
    const sys_days first = sys_days{year{1} / January / 1};
    const sys_days last = sys_days{year{9999} / December / 31};
    ASSERT_EQ((first - epoch).count(), month_grid::kMinSerial);
    ASSERT_EQ((last - epoch).count(), month_grid::kMaxSerial);

    int failures = 0;
    for (sys_days day = first; day <= last && failures < 10; day += days{1}) {
        const year_month_day ymd{day};
        const int y = int(ymd.year());
        const int m = int(unsigned(ymd.month()));
        const int d = int(unsigned(ymd.day()));
        const month_grid::DateSerial serial = (day - epoch).count();
        const int weekday1 = int(weekday{day}.c_encoding()) + 1;   // 1 = Sunday

        const month_grid::Ymd decoded = month_grid::decode(serial);
        const month_grid::DateSerial encoded = month_grid::encodeUnchecked(y, m, d);
        const int dow = month_grid::dayOfWeek(serial);
        if (decoded != month_grid::Ymd{y, m, d} || encoded != serial || dow != weekday1) {
            ++failures;
            ADD_FAILURE() << y << '-' << m << '-' << d << " serial " << serial
                          << ": decoded " << decoded.year << '-' << decoded.month << '-'
                          << decoded.day << ", encoded " << encoded << ", weekday " << dow
                          << " (want " << weekday1 << ")";
        }
    }
}

TEST(CalendarArith, LeapYearsAndMonthLengthsMatchChrono) {
    for (int y = 1; y <= 9999; ++y) {
        ASSERT_EQ(month_grid::isLeapYear(y), year{y}.is_leap()) << y;
        for (unsigned m = 1; m <= 12; ++m) {
            const int dim = int(unsigned(year_month_day_last{year{y} / month{m} / last}.day()));
            ASSERT_EQ(month_grid::daysInMonth(y, int(m)), dim) << y << '-' << m;
            ASSERT_TRUE(month_grid::isValidDate(y, int(m), dim)) << y << '-' << m;
            ASSERT_FALSE(month_grid::isValidDate(y, int(m), dim + 1)) << y << '-' << m;
            ASSERT_FALSE(month_grid::isValidDate(y, int(m), 0)) << y << '-' << m;
        }
    }
}

TEST(CalendarArith, ValidDateRejectsOutOfRangeElements) {
    struct Case { int y, m, d; };
    for (const Case c : {Case{0, 1, 1}, Case{10000, 1, 1}, Case{65536, 1, 1}, Case{-1, 1, 1},
                         Case{2024, 0, 1}, Case{2024, 13, 1}, Case{2024, 1, -1},
                         Case{2023, 2, 29}, Case{1900, 2, 29}})
        EXPECT_FALSE(month_grid::isValidDate(c.y, c.m, c.d)) << c.y << '-' << c.m << '-' << c.d;
    EXPECT_TRUE(month_grid::isValidDate(2000, 2, 29));
}

}  // namespace
