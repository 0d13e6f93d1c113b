// SPDX-License-Identifier: GPL-3.0-or-later
// The input drives one month grid model through element writes, StartOfWeek,
// UseCurrentDate and ReadOnly writes, selection moves and day clicks. A shadow model
// built on std::chrono (not on the grid's own arithmetic) predicts every step: which
// writes are ignored, which raise EConvertError, where day 1 falls and which cell is
// selected.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "foundation/exceptions.hpp"
#include "month_grid/calendar_model.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"

namespace {

namespace chr = std::chrono;

int step = 0;   // for the failure message

[[noreturn]] void fail(const char* what, int line) {
    std::fprintf(stderr, "FAILED at step %d (line %d): %s\n", step, line, what);
    std::abort();
}

#define CHECK(cond) \
    do { if (!(cond)) fail(#cond, __LINE__); } while (0)

// The shadow's own calendar: chrono's proleptic Gregorian dates, day 0 = 30 Dec 1899.
const chr::sys_days kEpoch = chr::sys_days(chr::year(1899) / 12 / 30);

struct Date {
    int y, m, d;
};

Date fromSerial(std::int32_t serial) {
    const chr::year_month_day ymd(kEpoch + chr::days(serial));
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

bool leap(int y) { return chr::year(y).is_leap(); }

int monthDays(int y, int m) {
    return int(unsigned((chr::year(y) / m / chr::last).day()));
}

// Column of day 1 counted from StartOfWeek: 0..6.
int firstColumn(const Date& dt, int startOfWeek) {
    const chr::weekday wd(chr::sys_days(chr::year(dt.y) / dt.m / 1));
    return (int(wd.c_encoding()) - startOfWeek + 7) % 7;   // c_encoding: 0 = Sunday
}

struct Shadow {
    Date date{};
    bool useCurrentDate = true;
    int startOfWeek = 0;
    bool readOnly = false;
    int col = 0, row = 1;    // selected cell

    int offset() const { return 1 - firstColumn(date, startOfWeek); }
    int dayAt(int c, int r) const {
        if (r < 1) return 0;
        const int n = c + offset() + 7 * (r - 1);
        return n >= 1 && n <= monthDays(date.y, date.m) ? n : 0;
    }
    void recompute() {
        const int k = date.d - offset();
        col = k % 7;
        row = k / 7 + 1;
    }
};

// What a write of `value` to element `index` should do, from the grid's rules and its
// table of failing writes. Years of 65536 and above are treated like any year above 9999.
enum class Outcome { kIgnored, kFails, kChanges };

Outcome expectWrite(const Shadow& s, int index, int value, Date& next) {
    const Date& c = s.date;
    next = c;
    if (value < 1)
        return Outcome::kIgnored;
    switch (index) {
    case 1:
        if (value == c.y) return Outcome::kIgnored;
        if (value >= 10000 || (c.m == 2 && c.d == 29 && !leap(value))) return Outcome::kFails;
        next.y = value;
        return Outcome::kChanges;
    case 2:
        if (value > 12 || value == c.m) return Outcome::kIgnored;
        if ((c.d == 31 && (value == 2 || value == 4 || value == 6 || value == 9 || value == 11)) ||
            (c.d == 30 && value == 2) || (c.d == 29 && value == 2 && !leap(c.y)))
            return Outcome::kFails;
        next.m = value;
        return Outcome::kChanges;
    case 3:
        if (value > monthDays(c.y, c.m) || value == c.d) return Outcome::kIgnored;
        next.d = value;
        return Outcome::kChanges;
    default:
        return Outcome::kIgnored;
    }
}

struct CountingView : month_grid::GridView {
    int grid = 0;
    int cells = 0;
    void invalidateGrid() override { ++grid; }
    void invalidateCell(month_grid::GridCell cell) override {
        CHECK(cell.col >= 0 && cell.col < 7 && cell.row >= 0 && cell.row < 7);
        ++cells;
    }
};

// Everything the model shows must match the shadow.
void checkAgainst(const month_grid::CalendarModel& model, const Shadow& s) {
    CHECK(!model.recomputing());
    CHECK(model.Year() == s.date.y && model.Month() == s.date.m && model.Day() == s.date.d);
    CHECK(model.GetDateElement(0) == -1 && model.GetDateElement(4) == -1);
    CHECK(model.UseCurrentDate() == s.useCurrentDate);
    CHECK(model.StartOfWeek() == s.startOfWeek);
    CHECK(model.dayOffset() == s.offset());
    CHECK(model.dayOffset() >= -5 && model.dayOffset() <= 1);
    CHECK(model.selectedCell() == (month_grid::GridCell{s.col, s.row}));

    const auto& names = month_grid::shortDayNames();
    const int days = monthDays(s.date.y, s.date.m);
    int seen = 0;
    for (int c = 0; c < 7; ++c) {
        CHECK(model.cellText(c, 0) == names[(s.startOfWeek + c) % 7]);
        for (int r = 1; r < 7; ++r) {
            const std::string text = model.cellText(c, r);
            const int n = s.dayAt(c, r);
            CHECK(text == (n ? std::to_string(n) : std::string()));
            CHECK(model.cellDay(c, r) == n);
            // Empty, or a day of the held month in plain digits.
            if (!text.empty()) {
                CHECK(text[0] != '0' && text.size() <= 2);
                const int v = std::stoi(text);
                CHECK(v >= 1 && v <= days);
                ++seen;
            }
        }
    }
    CHECK(seen == days);   // every day once
}

// After a recompute the selected cell holds the held day.
void checkSelectionOnHeldDay(const month_grid::CalendarModel& model) {
    const month_grid::GridCell sel = model.selectedCell();
    CHECK(sel.row >= 1 && model.cellDay(sel.col, sel.row) == model.Day());
    CHECK(model.cellText(sel.col, sel.row) == std::to_string(model.Day()));
}

int pickValue(FuzzedDataProvider& in) {
    static constexpr std::array<int, 20> kValues = {
        -1, 0, 1, 2, 4, 6, 9, 11, 12, 13, 28, 29, 30, 31, 32, 9999, 10000, 65535, 65536, 65537};
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return in.PickValueInArray(kValues);
    case 1: return in.ConsumeIntegralInRange(1, 31);
    case 2: return in.ConsumeIntegralInRange(1, 9999);
    case 3: return in.ConsumeIntegralInRange(-70000, 70000);
    default: return in.ConsumeIntegral<int>();
    }
}

std::int32_t pickToday(FuzzedDataProvider& in) {
    // 1 Jan 1 .. 31 Dec 9999, with the ends and leap days made likely.
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeBool() ? -693593 : 2958465;
    case 1: {
        const int y = 4 * in.ConsumeIntegralInRange(1, 2499);
        return (chr::sys_days(chr::year(y) / 2 / 29) - kEpoch).count();
    }
    default: return in.ConsumeIntegralInRange(-693593, 2958465);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    step = 0;

    std::int32_t todaySerial = pickToday(in);
    month_grid::setTodayProvider([&] { return todaySerial; });

    month_grid::CalendarModel model;
    Shadow s;
    s.date = fromSerial(todaySerial);
    s.recompute();
    checkAgainst(model, s);
    checkSelectionOnHeldDay(model);

    CountingView view;
    model.setView(&view);
    int changes = 0;
    model.dateChanged = [&] {
        // Raised after the new state is in place.
        ++changes;
        CHECK(!model.UseCurrentDate() && !model.recomputing());
        checkSelectionOnHeldDay(model);
    };

    while (in.remaining_bytes() > 0 && step < 500) {
        ++step;
        const int changesBefore = changes;
        const int repaintsBefore = view.grid;
        bool recomputed = false;
        // A successful element write: the new date, the flag cleared, one recompute
        // and exactly one dateChanged; any other outcome calls no dateChanged.
        auto expectOutcome = [&](Outcome expected, const Date& next) {
            if (expected == Outcome::kChanges) {
                s.date = next;
                s.useCurrentDate = false;
                s.recompute();
                recomputed = true;
            }
            CHECK(changes - changesBefore == (expected == Outcome::kChanges ? 1 : 0));
        };

        switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1: {   // element write
            const int index = in.ConsumeIntegralInRange(0, 4);
            const int value = pickValue(in);
            Date next{};
            const Outcome expected = expectWrite(s, index, value, next);
            bool raised = false;
            try {
                model.SetDateElement(index, value);
            } catch (const EConvertError& e) {
                raised = true;
                CHECK(e.message() == kDateEncodeError);
            }
            CHECK(raised == (expected == Outcome::kFails));
            expectOutcome(expected, next);
            break;
        }
        case 2: {   // StartOfWeek
            const int value = in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 8) : in.ConsumeIntegral<int>();
            model.setStartOfWeek(value);
            if (value >= 0 && value <= 6 && value != s.startOfWeek) {
                s.startOfWeek = value;
                s.recompute();
                recomputed = true;
            }
            CHECK(changes == changesBefore);
            break;
        }
        case 3: {   // UseCurrentDate, maybe on another day
            if (in.ConsumeBool())
                todaySerial = pickToday(in);
            const bool value = in.ConsumeBool();
            model.setUseCurrentDate(value);
            if (value != s.useCurrentDate) {
                s.useCurrentDate = value;
                if (value) {
                    s.date = fromSerial(todaySerial);
                    s.recompute();
                    recomputed = true;
                }
            }
            CHECK(changes == changesBefore);
            break;
        }
        case 4:
        case 5: {   // selection move, sometimes outside the grid
            const int col = in.ConsumeIntegralInRange(-2, 8);
            const int row = in.ConsumeIntegralInRange(-2, 8);
            const bool inside = col >= 0 && col < 7 && row >= 0 && row < 7;
            bool raised = false;
            try {
                model.moveSelection(col, row);
            } catch (const EInvalidGridOperation& e) {
                raised = true;
                CHECK(e.message() == kGridIndexError);
            }
            CHECK(raised == !inside);
            // Header cells hold names, body cells must hold a day; ReadOnly refuses all.
            if (inside && !s.readOnly && (row == 0 || s.dayAt(col, row))) {
                s.col = col;
                s.row = row;
            }
            CHECK(changes == changesBefore);
            break;
        }
        case 6: {   // a click ends: the selected cell's day is written as Day
            Date next{};
            const int day = s.dayAt(s.col, s.row);
            const Outcome expected = day ? expectWrite(s, 3, day, next) : Outcome::kIgnored;
            CHECK(expected != Outcome::kFails);
            model.clickSelected();
            expectOutcome(expected, next);
            break;
        }
        default: {  // ReadOnly: the user may not move, but recomputes still place the cell
            s.readOnly = in.ConsumeBool();
            model.setReadOnly(s.readOnly);
            break;
        }
        }

        checkAgainst(model, s);
        if (recomputed)
            checkSelectionOnHeldDay(model);
        // A repaint of the whole grid exactly when the layout was recomputed.
        CHECK(view.grid - repaintsBefore == (recomputed ? 1 : 0));
    }

    month_grid::setTodayProvider({});
    return 0;
}
