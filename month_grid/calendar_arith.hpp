// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Proleptic Gregorian calendar arithmetic over 1 January 1 .. 31 December 9999.
// A date is held as a whole day count with day 0 = 30 December 1899 (a Saturday);
// the ordinal day number N (1 January of year 1 = 1) is that count + 693594.
#include <cstdint>

namespace month_grid {

using DateSerial = std::int32_t;  // -693593 (1 Jan 1) .. 2958465 (31 Dec 9999)

inline constexpr std::int32_t kSerialToOrdinal = 693594;
inline constexpr DateSerial kMinSerial = 1 - kSerialToOrdinal;   // 1 January 1
inline constexpr DateSerial kMaxSerial = 2958465;                // 31 December 9999

struct Ymd {
    int year;   // 1..9999
    int month;  // 1..12
    int day;    // 1..31
    friend constexpr bool operator==(const Ymd&, const Ymd&) = default;
};

constexpr bool isLeapYear(int y) noexcept {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// m in 1..12; result 28..31.
constexpr int daysInMonth(int y, int m) noexcept {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[m - 1] + (m == 2 && isLeapYear(y) ? 1 : 0);
}

constexpr bool isValidDate(int y, int m, int d) noexcept {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

// Days before the first of month m in a year: 0..335. Shifted year starting in March,
// so February's length only matters for the months after it.
constexpr int daysBeforeMonth(int y, int m) noexcept {
    const int mp = (m + 9) % 12;                   // March = 0 .. February = 11
    const int fromMarch = (153 * mp + 2) / 5;      // 0..337, days from 1 March
    return m > 2 ? fromMarch + 59 + (isLeapYear(y) ? 1 : 0) : fromMarch - 306;
}

// Caller guarantees isValidDate(y, m, d).
constexpr DateSerial encodeUnchecked(int y, int m, int d) noexcept {
    const std::int32_t py = y - 1;                                   // 0..9998
    const std::int32_t ordinal = py * 365 + py / 4 - py / 100 + py / 400
                               + daysBeforeMonth(y, m) + d;          // 1..3652059
    return ordinal - kSerialToOrdinal;
}

// Inverse of encodeUnchecked for kMinSerial..kMaxSerial.
constexpr Ymd decode(DateSerial serial) noexcept {
    // Count from 1 March of year 0 so that leap days fall at the end of each year.
    const std::int32_t z = serial + kSerialToOrdinal + 305;          // 306..3652364
    const std::int32_t era = z / 146097;                             // 0..24
    const std::int32_t doe = z - era * 146097;                       // 0..146096
    const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // 0..365
    const std::int32_t mp = (5 * doy + 2) / 153;                     // 0..11, March = 0
    const int d = doy - (153 * mp + 2) / 5 + 1;                      // 1..31
    const int m = mp < 10 ? mp + 3 : mp - 9;                         // 1..12
    const int y = era * 400 + yoe + (m <= 2 ? 1 : 0);                // 1..9999
    return {y, m, d};
}

// 1 = Sunday .. 7 = Saturday.
constexpr int dayOfWeek(DateSerial serial) noexcept {
    return (serial + kSerialToOrdinal) % 7 + 1;   // ordinal >= 1, so no negative remainder
}

static_assert(encodeUnchecked(1899, 12, 30) == 0);
static_assert(encodeUnchecked(1, 1, 1) == kMinSerial);
static_assert(encodeUnchecked(9999, 12, 31) == kMaxSerial);
static_assert(decode(0) == Ymd{1899, 12, 30});
static_assert(decode(kMinSerial) == Ymd{1, 1, 1});
static_assert(dayOfWeek(0) == 7);           // Saturday
static_assert(dayOfWeek(kMinSerial) == 2);  // Monday

}  // namespace month_grid
