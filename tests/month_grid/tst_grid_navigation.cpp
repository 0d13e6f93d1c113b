// SPDX-License-Identifier: GPL-3.0-or-later
// Key targets with the page sizes 6 and 5, and the wheel remainder.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "month_grid/grid_navigation.hpp"

namespace {

using month_grid::GridCell;
using month_grid::GridKey;

struct KeyCase {
    const char* name;
    GridKey key;
    bool ctrl;
    GridCell from;
    std::optional<GridCell> target;   // nullopt: clamped onto the selected cell
};

class KeyTarget : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTarget, MovesByAFixedAmountClampedToTheBody) {
    const KeyCase c = GetParam();
    EXPECT_EQ(month_grid::keyTarget(c.key, c.ctrl, c.from, 6, 5), c.target);
}

constexpr GridCell kMid{3, 3};

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTarget,
    testing::Values(KeyCase{"Left", GridKey::Left, false, kMid, GridCell{2, 3}},
                    KeyCase{"Right", GridKey::Right, false, kMid, GridCell{4, 3}},
                    KeyCase{"Up", GridKey::Up, false, kMid, GridCell{3, 2}},
                    KeyCase{"Down", GridKey::Down, false, kMid, GridCell{3, 4}},
                    KeyCase{"Home", GridKey::Home, false, kMid, GridCell{0, 3}},
                    KeyCase{"End", GridKey::End, false, kMid, GridCell{6, 3}},
                    KeyCase{"PageUpClampsToRow1", GridKey::PageUp, false, kMid, GridCell{3, 1}},
                    KeyCase{"PageDownClampsToRow6", GridKey::PageDown, false, kMid, GridCell{3, 6}},
                    KeyCase{"PageUpFromRow6", GridKey::PageUp, false, {3, 6}, GridCell{3, 1}},
                    KeyCase{"CtrlLeft", GridKey::Left, true, kMid, GridCell{0, 3}},
                    KeyCase{"CtrlRight", GridKey::Right, true, kMid, GridCell{6, 3}},
                    KeyCase{"CtrlPageUp", GridKey::PageUp, true, kMid, GridCell{3, 1}},
                    KeyCase{"CtrlPageDown", GridKey::PageDown, true, kMid, GridCell{3, 6}},
                    KeyCase{"CtrlHome", GridKey::Home, true, kMid, GridCell{0, 1}},
                    KeyCase{"CtrlEnd", GridKey::End, true, kMid, GridCell{6, 6}},
                    KeyCase{"CtrlUpNeverMoves", GridKey::Up, true, kMid, std::nullopt},
                    KeyCase{"CtrlDownNeverMoves", GridKey::Down, true, kMid, std::nullopt},
                    KeyCase{"LeftAtColumn0", GridKey::Left, false, {0, 4}, std::nullopt},
                    KeyCase{"RightAtColumn6", GridKey::Right, false, {6, 2}, std::nullopt},
                    KeyCase{"UpAtRow1", GridKey::Up, false, {5, 1}, std::nullopt},
                    KeyCase{"DownAtRow6", GridKey::Down, false, {1, 6}, std::nullopt},
                    KeyCase{"PageUpAtRow1", GridKey::PageUp, false, {5, 1}, std::nullopt},
                    KeyCase{"HomeAtColumn0", GridKey::Home, false, {0, 2}, std::nullopt},
                    KeyCase{"CtrlHomeAtFirstCell", GridKey::Home, true, {0, 1}, std::nullopt},
                    KeyCase{"CtrlEndAtLastCell", GridKey::End, true, {6, 6}, std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

struct WheelCase {
    const char* name;
    std::vector<int> deltas;
    std::string steps;   // 'D' toward the user (down a week), 'U' away
    int remainder;
};

class Wheel : public testing::TestWithParam<WheelCase> {};

TEST_P(Wheel, TurnsWholeNotchesIntoSteps) {
    const WheelCase c = GetParam();
    month_grid::WheelRemainder wheel;
    std::string steps;
    for (int d : c.deltas)
        wheel.add(d, [&](bool towardUser) { steps += towardUser ? 'D' : 'U'; });
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(wheel.remainder(), c.remainder);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, Wheel,
    testing::Values(WheelCase{"NotchTowardTheUser", {-120}, "D", 0},
                    WheelCase{"NotchAway", {120}, "U", 0},
                    WheelCase{"TwoHalfNotches", {-60, -60}, "D", 0},
                    WheelCase{"HalfNotchIsKept", {-60}, "", -60},
                    WheelCase{"JustBelowANotch", {119}, "", 119},
                    WheelCase{"TwoNotchesAtOnce", {-250}, "DD", -10},
                    WheelCase{"RemainderKeepsItsSign", {-130, -110}, "DD", 0},
                    WheelCase{"TurningBackEatsTheRemainder", {60, -120}, "", -60}),
    [](const testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

TEST(Wheel, HugeRotationsDoNotOverflow) {
    month_grid::WheelRemainder wheel;
    std::int64_t steps = 0;
    wheel.add(100, [&](bool) { ++steps; });
    wheel.add(std::numeric_limits<int>::max(), [&](bool) { ++steps; });
    const std::int64_t total = 100 + std::int64_t{std::numeric_limits<int>::max()};
    EXPECT_EQ(steps, total / 120);
    EXPECT_EQ(wheel.remainder(), total % 120);
}

}  // namespace
