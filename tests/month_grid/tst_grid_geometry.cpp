// SPDX-License-Identifier: GPL-3.0-or-later
// Cell sizes, cell rectangles, the hit test and the drag's auto-step, mostly at the
// stored size: client 125 x 85, columns of 17 and rows of 11 pixels plus 1-pixel lines.
#include <gtest/gtest.h>

#include <optional>

#include "month_grid/grid_geometry.hpp"

namespace {

using month_grid::CellRect;
using month_grid::GridCell;
using month_grid::GridGeometry;

GridGeometry storedSize() {
    GridGeometry g;
    g.resize(125, 85);
    return g;
}

struct SizeCase {
    int width, height, columnWidth, rowHeight;
};

class SizeNotification : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeNotification, SharesTheClientAreaAfterSixLines) {
    const SizeCase c = GetParam();
    GridGeometry g;
    g.resize(c.width, c.height);
    EXPECT_EQ(g.columnWidth(), c.columnWidth);
    EXPECT_EQ(g.rowHeight(), c.rowHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeNotification,
                         testing::Values(SizeCase{125, 85, 17, 11},   // the stored 129 x 89 grid
                                         SizeCase{131, 90, 17, 12},
                                         SizeCase{132, 91, 18, 12},
                                         SizeCase{6, 6, 0, 0},
                                         SizeCase{2, 2, 0, 0}));      // truncates toward zero

TEST(GridGeometry, NothingIsHitBeforeTheFirstSizeNotification) {
    GridGeometry g;
    EXPECT_FALSE(g.sized());
    EXPECT_EQ(g.hitBodyCell(20, 30), std::nullopt);
}

TEST(GridGeometry, CellsFollowEachOtherWithTheirLinesAtTheStoredSize) {
    const GridGeometry g = storedSize();
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(g.cellRect(k, k), (CellRect{18 * k, 12 * k, 18 * k + 17, 12 * k + 11}));
        EXPECT_EQ(g.cellRectWithLines(k, k), (CellRect{18 * k, 12 * k, 18 * k + 18, 12 * k + 12}));
    }
    EXPECT_EQ(g.cellRect(6, 0).right, 125);   // column 6 ends on the last client pixel
    EXPECT_EQ(g.gridRight(), 126);
    EXPECT_EQ(g.gridBottom(), 84);             // y = 84 belongs to no cell
    EXPECT_EQ(g.pageWidth(), 6);
    EXPECT_EQ(g.pageHeight(), 5);
}

struct HitCase {
    const char* name;
    int x, y;
    std::optional<GridCell> cell;
};

class HitTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitTest, FindsTheBodyCellUnderThePoint) {
    const HitCase c = GetParam();
    EXPECT_EQ(storedSize().hitBodyCell(c.x, c.y), c.cell);
}

INSTANTIATE_TEST_SUITE_P(
    StoredSize, HitTest,
    testing::Values(HitCase{"FirstBodyPixel", 0, 12, GridCell{0, 1}},
                    HitCase{"LastPixelOfColumn0", 16, 22, GridCell{0, 1}},
                    HitCase{"LineAfterColumn0BelongsToColumn0", 17, 40, GridCell{0, 3}},
                    HitCase{"LineUnderRow3BelongsToRow3", 40, 47, GridCell{2, 3}},
                    HitCase{"FirstPixelOfColumn1", 18, 40, GridCell{1, 3}},
                    HitCase{"LastClientPixelOfRow6", 124, 83, GridCell{6, 6}},
                    HitCase{"LineAfterColumn6OutsideTheClient", 125, 50, GridCell{6, 4}},
                    HitCase{"RightOfTheLastLine", 126, 50, std::nullopt},
                    HitCase{"LeftOfTheGrid", -1, 50, std::nullopt},
                    HitCase{"HeaderLine", 50, 11, std::nullopt},
                    HitCase{"HeaderRow", 50, 0, std::nullopt},
                    HitCase{"AboveTheGridCountsAsHeader", 50, -30, std::nullopt},
                    HitCase{"BottomPixelRow", 50, 84, std::nullopt}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(GridGeometry, EverythingAboveTheHeaderLineIsTheHeaderRow) {
    const GridGeometry g = storedSize();
    EXPECT_EQ(g.hitRow(-1000), 0);
    EXPECT_EQ(g.hitRow(11), 0);
    EXPECT_EQ(g.hitRow(12), 1);
    EXPECT_EQ(g.hitRow(84), -1);
}

struct StepCase {
    const char* name;
    GridCell from;
    int x, y;
    GridCell to;
};

class AutoStep : public testing::TestWithParam<StepCase> {};

TEST_P(AutoStep, StepsTowardThePointerOutsideTheCells) {
    const StepCase c = GetParam();
    EXPECT_EQ(storedSize().autoStepTarget(c.from, c.x, c.y), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    StoredSize, AutoStep,
    testing::Values(StepCase{"PointerInsideStays", {3, 3}, 60, 50, {3, 3}},
                    StepCase{"Left", {3, 3}, -1, 50, {2, 3}},
                    StepCase{"Right", {3, 3}, 127, 50, {4, 3}},
                    StepCase{"RightEdgeItselfIsNotRight", {3, 3}, 126, 50, {3, 3}},
                    StepCase{"UpOverTheHeader", {3, 3}, 60, 11, {3, 2}},
                    StepCase{"FirstBodyPixelIsNotUp", {3, 3}, 60, 12, {3, 3}},
                    StepCase{"Down", {3, 3}, 60, 85, {3, 4}},
                    StepCase{"BottomPixelRowIsNotDown", {3, 3}, 60, 84, {3, 3}},
                    StepCase{"DiagonalUpLeft", {3, 3}, -5, -5, {2, 2}},
                    StepCase{"DiagonalDownRight", {3, 3}, 200, 200, {4, 4}},
                    StepCase{"StopsAtColumn0AndRow1", {0, 1}, -5, -5, {0, 1}},
                    StepCase{"StopsAtColumn6AndRow6", {6, 6}, 200, 200, {6, 6}},
                    StepCase{"OneAxisAtItsEnd", {0, 4}, -5, -5, {0, 3}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
