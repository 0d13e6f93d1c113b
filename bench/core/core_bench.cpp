// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a year change over the window's twelve month grids, and of one layout
// recompute of a single grid.
#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "calendar_window/year_calendar_logic.hpp"
#include "month_grid/today.hpp"

namespace {

struct PinnedToday {
    PinnedToday() {
        const month_grid::DateSerial day = month_grid::encodeUnchecked(2025, 1, 31);   // a day February lacks
        month_grid::setTodayProvider([day] { return day; });
    }
    ~PinnedToday() { month_grid::setTodayProvider({}); }
};

// The window's twelve month grids over a 1..9999 year field, with no handler bound yet.
struct TwelveGrids {
    PinnedToday today;
    std::array<month_grid::CalendarModel, 12> cals;
    calendar_window::MonthGrids grids{};
    year_field::TextSpinValue field;

    TwelveGrids() {
        for (int i = 0; i < 12; ++i)
            grids[i] = &cals[i];
        field.MinValue = 1;
        field.MaxValue = 9999;
    }
};

// A whole year change: the field's text is replaced and its change shows the year in all twelve grids.
void BM_YearChange(benchmark::State& state) {
    TwelveGrids w;
    w.field.setValue(1);
    w.field.onTextChanged = [&] { calendar_window::showFieldYear(w.grids, w.field); };
    calendar_window::showTodaysYear(w.grids, w.field);

    int year = 1;
    for (auto _ : state) {
        year = year % 9999 + 1;   // every year in turn, leap and common
        w.field.setValue(year);
        benchmark::DoNotOptimize(w.cals[11].date());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_YearChange);

// The handler alone; the field's text is swapped in beforehand with no handler bound.
void BM_ShowFieldYear(benchmark::State& state) {
    TwelveGrids w;
    std::vector<std::string> texts;
    for (int year = 1; year <= 9999; ++year)
        texts.push_back(std::to_string(year));

    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % texts.size();
        w.field.edit(texts[i]);
        calendar_window::showFieldYear(w.grids, w.field);
        benchmark::DoNotOptimize(w.cals[11].date());
    }
}
BENCHMARK(BM_ShowFieldYear);

void BM_RecomputeStartOfWeek(benchmark::State& state) {
    PinnedToday today;
    month_grid::CalendarModel grid;
    int start = 0;
    for (auto _ : state) {
        start ^= 1;
        grid.setStartOfWeek(start);
        benchmark::DoNotOptimize(grid.selectedCell());
    }
}
BENCHMARK(BM_RecomputeStartOfWeek);

void BM_RecomputeDayWrite(benchmark::State& state) {
    PinnedToday today;
    month_grid::CalendarModel grid;
    int day = 14;
    for (auto _ : state) {
        day ^= 1;   // 14 <-> 15
        grid.setDay(day);
        benchmark::DoNotOptimize(grid.selectedCell());
    }
}
BENCHMARK(BM_RecomputeDayWrite);

}  // namespace

BENCHMARK_MAIN();
