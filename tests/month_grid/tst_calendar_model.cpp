// SPDX-License-Identifier: GPL-3.0-or-later
// The month grid's held date: element writes that fail, writes that are rejected,
// UseCurrentDate, StartOfWeek, dateChanged, the selection and the weekday-name table.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/exceptions.hpp"
#include "fixed_today.hpp"
#include "month_grid/calendar_model.hpp"
#include "month_grid/weekday_names.hpp"
#include "print_date.hpp"

namespace {

using month_grid::CalendarModel;
using month_grid::GridCell;
using month_grid::Ymd;

struct CountingView : month_grid::GridView {
    int grids = 0;
    int cells = 0;
    void invalidateGrid() override { ++grids; }
    void invalidateCell(GridCell) override { ++cells; }
};

// The change notifications in the order they came: "layout", or "moved c,r>c,r".
struct RecordingListener : month_grid::GridListener {
    std::vector<std::string> heard;
    void layoutChanged() override { heard.push_back("layout"); }
    void selectionMoved(GridCell from, GridCell to) override {
        heard.push_back("moved " + std::to_string(from.col) + ',' + std::to_string(from.row) + '>' +
                        std::to_string(to.col) + ',' + std::to_string(to.row));
    }
};

// A grid created on the given day, with its repaints, notifications and dateChanged calls
// counted.
struct Grid {
    FixedToday today;
    CalendarModel model;
    CountingView view;
    RecordingListener listener;
    int changes = 0;

    explicit Grid(Ymd held) : today(held.year, held.month, held.day) {
        model.setView(&view);
        model.setListener(&listener);
        model.dateChanged = [this] { ++changes; };
    }
};

using Heard = std::vector<std::string>;

// Everything a failed or rejected write must leave as it was.
struct Snapshot {
    month_grid::DateSerial date;
    bool useCurrentDate;
    int dayOffset;
    GridCell selected;
    explicit Snapshot(const CalendarModel& m)
        : date(m.date()), useCurrentDate(m.UseCurrentDate()), dayOffset(m.dayOffset()),
          selected(m.selectedCell()) {}
    bool operator==(const Snapshot&) const = default;
};

struct WriteCase {
    Ymd held;
    int index;
    int value;
    Ymd after;   // the held date afterwards; equal to held when nothing may change
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c) {
    return os << c.held.year << '-' << c.held.month << '-' << c.held.day << " element "
              << c.index << " := " << c.value;
}

// Writes that must raise the conversion error and change nothing.
class FailingWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FailingWrite, RaisesAndChangesNothing) {
    const WriteCase c = GetParam();
    Grid g(c.held);
    const Snapshot before(g.model);
    const int repaints = g.view.grids;
    try {
        g.model.SetDateElement(c.index, c.value);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
    EXPECT_EQ(Snapshot(g.model), before);
    EXPECT_TRUE(g.model.UseCurrentDate());
    EXPECT_EQ(g.changes, 0);
    EXPECT_EQ(g.view.grids, repaints);
}

INSTANTIATE_TEST_SUITE_P(DateDoesNotExist, FailingWrite, ::testing::Values(
    WriteCase{{2024, 2, 29}, 1, 2023, {}},
    WriteCase{{2024, 2, 29}, 1, 1900, {}},
    WriteCase{{2025, 3, 15}, 1, 10000, {}},
    WriteCase{{2025, 3, 15}, 1, 65535, {}},
    WriteCase{{2025, 3, 15}, 1, 65536, {}},   // not wrapped to a 16-bit year
    WriteCase{{2025, 3, 15}, 1, 65537, {}},
    WriteCase{{2025, 3, 15}, 1, INT_MAX, {}},
    WriteCase{{2023, 1, 31}, 2, 2, {}},
    WriteCase{{2023, 3, 31}, 2, 4, {}},
    WriteCase{{2023, 3, 31}, 2, 6, {}},
    WriteCase{{2023, 3, 31}, 2, 9, {}},
    WriteCase{{2023, 3, 31}, 2, 11, {}},
    WriteCase{{2024, 1, 30}, 2, 2, {}},
    WriteCase{{2023, 1, 29}, 2, 2, {}},
    WriteCase{{1900, 1, 29}, 2, 2, {}}));

// Writes that succeed: the new date, UseCurrentDate cleared, one dateChanged, one repaint.
class SucceedingWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SucceedingWrite, StoresDateThenNotifiesOnce) {
    const WriteCase c = GetParam();
    Grid g(c.held);
    const int repaints = g.view.grids, cellRepaints = g.view.cells;
    g.model.dateChanged = [&] {
        // Everything is in place by the time dateChanged runs.
        ++g.changes;
        EXPECT_EQ(g.model.ymd(), c.after);
        EXPECT_FALSE(g.model.UseCurrentDate());
        EXPECT_EQ(g.model.cellDay(g.model.selectedCell().col, g.model.selectedCell().row),
                  c.after.day);
        EXPECT_FALSE(g.model.recomputing());
    };
    g.model.SetDateElement(c.index, c.value);
    EXPECT_EQ(g.model.ymd(), c.after);
    EXPECT_EQ(g.changes, 1);
    // One whole repaint, and no cell repaints besides: the grid is repainted anyway.
    EXPECT_EQ(g.view.grids, repaints + 1);
    EXPECT_EQ(g.view.cells, cellRepaints);
    // One layout change tells of everything, the selection's move included.
    EXPECT_EQ(g.listener.heard, Heard{"layout"});
}

INSTANTIATE_TEST_SUITE_P(DateExists, SucceedingWrite, ::testing::Values(
    WriteCase{{2024, 2, 29}, 1, 2028, {2028, 2, 29}},
    WriteCase{{2024, 2, 29}, 1, 2000, {2000, 2, 29}},
    WriteCase{{2025, 3, 15}, 1, 9999, {9999, 3, 15}},
    WriteCase{{2025, 3, 15}, 1, 1, {1, 3, 15}},
    WriteCase{{2023, 1, 31}, 2, 3, {2023, 3, 31}},
    WriteCase{{2024, 1, 29}, 2, 2, {2024, 2, 29}},
    WriteCase{{2023, 3, 30}, 2, 4, {2023, 4, 30}},
    WriteCase{{2025, 3, 15}, 2, 12, {2025, 12, 15}},   // the day is kept
    WriteCase{{2025, 3, 15}, 3, 31, {2025, 3, 31}},
    WriteCase{{2024, 2, 1}, 3, 29, {2024, 2, 29}}));

// Writes ignored without an error: nothing changes at all.
class RejectedWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RejectedWrite, ChangesNothing) {
    const WriteCase c = GetParam();
    Grid g(c.held);
    const Snapshot before(g.model);
    const int repaints = g.view.grids;
    EXPECT_NO_THROW(g.model.SetDateElement(c.index, c.value));
    EXPECT_EQ(Snapshot(g.model), before);
    EXPECT_TRUE(g.model.UseCurrentDate());
    EXPECT_EQ(g.changes, 0);
    EXPECT_EQ(g.view.grids, repaints);
    EXPECT_EQ(g.listener.heard, Heard{});
}

INSTANTIATE_TEST_SUITE_P(Ignored, RejectedWrite, ::testing::Values(
    WriteCase{{2025, 3, 15}, 1, 0, {}},
    WriteCase{{2025, 3, 15}, 1, -5, {}},
    WriteCase{{2025, 3, 15}, 1, INT_MIN, {}},
    WriteCase{{2025, 3, 15}, 2, 0, {}},
    WriteCase{{2025, 3, 15}, 2, 13, {}},
    WriteCase{{2025, 3, 15}, 3, 0, {}},
    WriteCase{{2025, 4, 15}, 3, 31, {}},
    WriteCase{{2023, 2, 15}, 3, 29, {}},
    WriteCase{{2024, 2, 15}, 3, 30, {}},
    WriteCase{{2025, 3, 15}, 1, 2025, {}},
    WriteCase{{2025, 3, 15}, 2, 3, {}},
    WriteCase{{2025, 3, 15}, 3, 15, {}},
    WriteCase{{2025, 3, 15}, 0, 7, {}},
    WriteCase{{2025, 3, 15}, 4, 7, {}},
    WriteCase{{2025, 3, 15}, -1, 7, {}}));

TEST(CalendarModel, ElementReads) {
    FixedToday today(2025, 3, 15);
    CalendarModel m;
    EXPECT_EQ(m.GetDateElement(1), 2025);
    EXPECT_EQ(m.GetDateElement(2), 3);
    EXPECT_EQ(m.GetDateElement(3), 15);
    for (int other : {0, 4, -1, INT_MAX})
        EXPECT_EQ(m.GetDateElement(other), -1) << other;
}

// Worked examples: where day 1 falls and which cell holds the day.
struct LayoutCase {
    Ymd held;
    int startOfWeek;
    int dayOffset;
    GridCell selected;
    std::vector<std::string> row1, row6;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.held.year << '-' << c.held.month << " week from " << c.startOfWeek;
}

class KnownLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(KnownLayout, Cells) {
    const LayoutCase c = GetParam();
    FixedToday today(c.held.year, c.held.month, c.held.day);
    CalendarModel m;
    m.setStartOfWeek(c.startOfWeek);
    EXPECT_EQ(m.dayOffset(), c.dayOffset);
    EXPECT_EQ(m.selectedCell(), c.selected);
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(m.cellText(col, 1), c.row1[col]) << "row 1 col " << col;
        EXPECT_EQ(m.cellText(col, 6), c.row6[col]) << "row 6 col " << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Months, KnownLayout, ::testing::Values(
    LayoutCase{{2025, 3, 15}, 0, -5, {6, 3},
               {"", "", "", "", "", "", "1"}, {"30", "31", "", "", "", "", ""}},
    LayoutCase{{2025, 6, 15}, 0, 1, {0, 3},
               {"1", "2", "3", "4", "5", "6", "7"}, {"", "", "", "", "", "", ""}},
    LayoutCase{{2025, 6, 15}, 1, -5, {6, 3},
               {"", "", "", "", "", "", "1"}, {"30", "", "", "", "", "", ""}},
    LayoutCase{{2015, 2, 28}, 0, 1, {6, 4},
               {"1", "2", "3", "4", "5", "6", "7"}, {"", "", "", "", "", "", ""}}));

TEST(CalendarModel, UseCurrentDateTrueWhileTrueKeepsHeldDate) {
    FixedToday today(2025, 3, 15);
    CalendarModel m;
    today.set(2026, 7, 4);
    m.setUseCurrentDate(true);
    EXPECT_EQ(m.ymd(), (Ymd{2025, 3, 15}));
}

TEST(CalendarModel, UseCurrentDateTrueAfterWriteReloadsToday) {
    Grid g({2025, 3, 15});
    g.model.setYear(2030);
    g.model.setDay(1);
    ASSERT_FALSE(g.model.UseCurrentDate());
    g.changes = 0;
    g.listener.heard.clear();
    const int repaints = g.view.grids;
    g.today.set(2025, 6, 20);
    g.model.setUseCurrentDate(true);
    EXPECT_TRUE(g.model.UseCurrentDate());
    EXPECT_EQ(g.model.ymd(), (Ymd{2025, 6, 20}));
    EXPECT_EQ(g.model.selectedCell(), (GridCell{5, 3}));
    EXPECT_EQ(g.view.grids, repaints + 1);
    EXPECT_EQ(g.listener.heard, Heard{"layout"});
    EXPECT_EQ(g.changes, 0);
}

TEST(CalendarModel, UseCurrentDateFalseOnlyClearsFlag) {
    Grid g({2025, 3, 15});
    const Snapshot before(g.model);
    const int repaints = g.view.grids;
    g.model.setUseCurrentDate(false);
    EXPECT_FALSE(g.model.UseCurrentDate());
    Snapshot after(g.model);
    after.useCurrentDate = true;
    EXPECT_EQ(after, before);
    EXPECT_EQ(g.view.grids, repaints);
    EXPECT_EQ(g.listener.heard, Heard{});
    EXPECT_EQ(g.changes, 0);
}

TEST(CalendarModel, StartOfWeekMovesColumnsOnly) {
    Grid g({2025, 6, 15});
    const int repaints = g.view.grids;
    for (int same : {0, -1, 7})
        g.model.setStartOfWeek(same);   // the value it has, or none at all
    EXPECT_EQ(g.model.StartOfWeek(), 0);
    EXPECT_EQ(g.view.grids, repaints);
    EXPECT_EQ(g.listener.heard, Heard{});

    g.model.setStartOfWeek(1);
    EXPECT_EQ(g.model.StartOfWeek(), 1);
    EXPECT_EQ(g.model.dayOffset(), -5);
    EXPECT_EQ(g.model.selectedCell(), (GridCell{6, 3}));
    EXPECT_EQ(g.model.ymd(), (Ymd{2025, 6, 15}));
    EXPECT_TRUE(g.model.UseCurrentDate());
    EXPECT_EQ(g.changes, 0);
    EXPECT_EQ(g.view.grids, repaints + 1);
    EXPECT_EQ(g.listener.heard, Heard{"layout"});
}

TEST(CalendarModel, SelectionMove) {
    Grid g({2025, 3, 15});   // day 1 in column 6 of row 1
    for (const GridCell bad : {GridCell{-1, 1}, GridCell{7, 1}, GridCell{0, -1}, GridCell{0, 7}}) {
        try {
            g.model.moveSelection(bad.col, bad.row);
            ADD_FAILURE() << "no error for " << bad.col << ',' << bad.row;
        } catch (const EInvalidGridOperation& e) {
            EXPECT_STREQ(e.what(), "Grid index out of range");
        }
    }
    EXPECT_FALSE(g.model.canSelectCell(0, 1));    // empty cell
    g.model.moveSelection(0, 1);
    EXPECT_EQ(g.model.selectedCell(), (GridCell{6, 3}));

    EXPECT_EQ(g.listener.heard, Heard{});
    g.model.moveSelection(2, 2);                  // day 4, not yet written
    EXPECT_EQ(g.model.selectedCell(), (GridCell{2, 2}));
    EXPECT_EQ(g.model.Day(), 15);
    g.model.moveSelection(2, 2);                  // no move: nothing to tell
    EXPECT_EQ(g.listener.heard, Heard{"moved 6,3>2,2"});
    g.model.clickSelected();
    EXPECT_EQ(g.model.Day(), 4);
    EXPECT_EQ(g.changes, 1);
    EXPECT_EQ(g.listener.heard, (Heard{"moved 6,3>2,2", "layout"}));

    g.listener.heard.clear();
    g.model.setReadOnly(true);
    EXPECT_FALSE(g.model.canSelectCell(3, 2));
    g.model.moveSelection(3, 2);
    EXPECT_EQ(g.model.selectedCell(), (GridCell{2, 2}));
    g.model.setYear(2026);                        // a recompute still moves it
    EXPECT_EQ(g.model.selectedCell(), (GridCell{3, 1}));
    EXPECT_EQ(g.listener.heard, Heard{"layout"});
}

class WeekdayNames : public ::testing::Test {
protected:
    ~WeekdayNames() override { month_grid::setShortDayNames(month_grid::defaultShortDayNames()); }
};

std::vector<std::string> headerRow(const CalendarModel& m) {
    std::vector<std::string> header;
    for (int col = 0; col < 7; ++col)
        header.push_back(m.cellText(col, 0));
    return header;
}

// The header row reads the table from StartOfWeek on; an empty entry shows the
// built-in name of its day, each entry on its own.
TEST_F(WeekdayNames, HeaderRowFollowsStartOfWeek) {
    month_grid::setShortDayNames({"", "", "", "", "", "", ""});
    FixedToday today(2025, 6, 15);
    CalendarModel m;
    EXPECT_EQ(headerRow(m), (std::vector<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    m.setStartOfWeek(1);
    EXPECT_EQ(headerRow(m), (std::vector<std::string>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    month_grid::setShortDayNames({"вс", "", "вт", "ср", "чт", "пт", ""});
    EXPECT_EQ(headerRow(m), (std::vector<std::string>{"Mon", "вт", "ср", "чт", "пт", "Sat", "вс"}));
}

}  // namespace
