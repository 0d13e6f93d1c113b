// SPDX-License-Identifier: GPL-3.0-or-later
// Today's local date, or a date that tests pin.
#include "month_grid/today.hpp"

#include <ctime>

namespace month_grid {
namespace {

std::function<DateSerial()>& provider() {
    static std::function<DateSerial()> fn;
    return fn;
}

DateSerial systemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return encodeUnchecked(1970, 1, 1);
    const int y = local.tm_year + 1900;
    const int m = local.tm_mon + 1;
    const int d = local.tm_mday;
    // A clock outside 1..9999 cannot be shown; stay at the nearest day we can hold.
    if (y < 1) return kMinSerial;
    if (y > 9999) return kMaxSerial;
    return encodeUnchecked(y, m, d);
}

}  // namespace

DateSerial today() {
    return provider() ? provider()() : systemToday();
}

void setTodayProvider(std::function<DateSerial()> fn) {
    provider() = std::move(fn);
}

}  // namespace month_grid
