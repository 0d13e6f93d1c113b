#include <gtest/gtest.h>
#include "month_grid/calendar_model.hpp"
#include "month_grid/today.hpp"
TEST(Smoke, March2025) {
    cal::setTodayProvider([] { return cal::encodeUnchecked(2025, 3, 15); });
    cal::CalendarModel m;
    EXPECT_EQ(m.dayOffset(), -5);
    EXPECT_EQ(m.selectedCell(), (cal::GridCell{6, 3}));
}
