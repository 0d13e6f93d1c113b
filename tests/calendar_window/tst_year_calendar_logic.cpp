// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two handlers over twelve month grids and the year field: start-up on
// awkward days, typing, values the grids ignore, and days that a month lacks.
#include <algorithm>
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "calendar_window/year_calendar_logic.hpp"
#include "fixed_today.hpp"
#include "print_date.hpp"

namespace {

using month_grid::Ymd;

// The handler side of the window: grids created on `today`, the field built with its
// stored settings (range 1..9999, value 1) before its change notice is bound.
struct Window {
    FixedToday clock;
    std::array<month_grid::CalendarModel, 12> cals;
    calendar_window::MonthGrids grids{};
    year_field::TextSpinValue field;
    int yearChanges = 0;
    std::array<int, 12> days{};   // the day each grid should hold

    explicit Window(Ymd today) : clock(today.year, today.month, today.day) {
        for (int i = 0; i < 12; ++i)
            grids[i] = &cals[i];
        field.MinValue = 1;
        field.MaxValue = 9999;
        field.setValue(1);
        field.onTextChanged = [this] {
            ++yearChanges;
            calendar_window::showFieldYear(grids, field);
        };
        days.fill(today.day);
    }

    // Grid i on month i of `year`; a day the month lacks has moved to its last day.
    void expectGridsOn(int year) {
        for (int i = 0; i < 12; ++i) {
            days[i] = std::min(days[i], month_grid::daysInMonth(year, i + 1));
            const month_grid::CalendarModel& g = cals[i];
            EXPECT_EQ(g.ymd(), (Ymd{year, i + 1, days[i]})) << "Cal" << i + 1;
            EXPECT_EQ(g.cellDay(g.selectedCell().col, g.selectedCell().row), days[i]) << "Cal" << i + 1;
        }
    }
};

class StartUp : public ::testing::TestWithParam<Ymd> {};

TEST_P(StartUp, EveryGridOnItsMonthThenYearChangesKeepThemThere) {
    const Ymd today = GetParam();
    Window w(today);
    EXPECT_NO_THROW(calendar_window::showTodaysYear(w.grids, w.field));
    EXPECT_EQ(w.field.valueText(), std::to_string(today.year));
    EXPECT_EQ(w.yearChanges, 1);
    EXPECT_FALSE(w.cals[0].UseCurrentDate());
    w.expectGridsOn(today.year);

    for (int year : {today.year + 1, today.year - 1, today.year}) {
        EXPECT_NO_THROW(w.field.setValue(year));
        w.expectGridsOn(year);
    }
}

INSTANTIATE_TEST_SUITE_P(Today, StartUp, ::testing::Values(
    Ymd{2025, 3, 15}, Ymd{2023, 1, 31}, Ymd{2024, 2, 29}, Ymd{2026, 12, 30},
    Ymd{2023, 3, 29}, Ymd{2024, 8, 31}),
    [](const auto& info) {
        const Ymd d = info.param;
        return std::to_string(d.year) + "_" + std::to_string(d.month) + "_" + std::to_string(d.day);
    });

class AfterStartUp : public ::testing::Test {
protected:
    Window w{{2025, 3, 15}};
    void SetUp() override { calendar_window::showTodaysYear(w.grids, w.field); }
};

TEST_F(AfterStartUp, TypingAYearDigitByDigit) {
    w.field.edit("");
    w.expectGridsOn(1);
    for (const char* typed : {"2", "20", "202", "2024"}) {
        w.field.edit(typed);
        w.expectGridsOn(std::stoi(typed));
    }
    EXPECT_EQ(w.yearChanges, 1 + 5);
}

TEST_F(AfterStartUp, YearsBelowOneLeaveGridsUntilRepaired) {
    w.field.edit("2024");
    w.field.edit("0");
    w.expectGridsOn(2024);
    w.field.edit("-5");
    w.expectGridsOn(2024);
    EXPECT_NO_THROW(w.field.NormalizeValue());
    EXPECT_EQ(w.field.valueText(), "1");
    w.expectGridsOn(1);
}

TEST_F(AfterStartUp, WriteThatKeepsTheTextRaisesNothing) {
    int gridChanges = 0;
    for (auto& g : w.cals)
        g.dateChanged = [&] { ++gridChanges; };
    w.field.setValue(9999);
    gridChanges = 0;
    const int changes = w.yearChanges;
    w.field.StepUp();
    w.field.setValue(12345);
    w.field.setValue(9999);
    EXPECT_EQ(w.yearChanges, changes);
    EXPECT_EQ(gridChanges, 0);
    w.expectGridsOn(9999);
}

TEST_F(AfterStartUp, SteppingUpAYear) {
    w.field.setValue(2023);
    w.field.StepUp();
    EXPECT_EQ(w.field.valueText(), "2024");
    w.expectGridsOn(2024);
}

TEST_F(AfterStartUp, PickedLeapDayThroughACommonYear) {
    w.field.setValue(2024);
    month_grid::CalendarModel& feb = w.cals[1];
    for (int row = 1; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (feb.cellDay(col, row) == 29)
                feb.moveSelection(col, row);
    feb.clickSelected();
    ASSERT_EQ(feb.ymd(), (Ymd{2024, 2, 29}));
    w.days[1] = 29;

    EXPECT_NO_THROW(w.field.StepDown());
    w.expectGridsOn(2023);
    EXPECT_NO_THROW(w.field.StepUp());
    w.expectGridsOn(2024);
    EXPECT_EQ(feb.Day(), 28);
}

}  // namespace
