// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the application derives (its title and the texts of its two boxes) and the
// numbers of scaling its window to the screen's text height.
#include <gtest/gtest.h>

#include <ostream>

#include "app/error_text.hpp"
#include "calendar_window/text_scaling.hpp"

namespace calendar_window {
void PrintTo(const Bounds& b, std::ostream* os) {
    *os << b.left << ',' << b.top << ' ' << b.width << 'x' << b.height;
}
}  // namespace calendar_window

namespace {

struct TitleCase { const char* path; const char* title; };
void PrintTo(const TitleCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class ApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitle, FromExecutableName) {
    EXPECT_EQ(app::applicationTitle(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Names, ApplicationTitle, ::testing::Values(
    TitleCase{"/opt/x/APP.EXE", "App"},
    TitleCase{"my.year.tool.exe", "my"},
    TitleCase{"/home/u/Year Tool.exe", "Year tool"},
    TitleCase{"/usr/bin/yearcal", "yearcal"},   // the first character keeps its case
    TitleCase{"/usr/local/bin/YearCal-Bench", "Yearcal-bench"},
    TitleCase{"/a.b/c", "c"},                 // only the file name counts
    TitleCase{"/usr/bin/.hidden", ""},
    TitleCase{"", ""}));

struct StopCase { const char* message; const char* shown; };
void PrintTo(const StopCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class FullStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(FullStop, AppendedWhenTheLastCharacterSortsAfterFullStop) {
    EXPECT_EQ(app::withFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStop, ::testing::Values(
    StopCase{"Invalid argument to date encode", "Invalid argument to date encode."},
    StopCase{"Done.", "Done."},
    StopCase{"Stop!", "Stop!"},
    StopCase{"a,", "a,"},
    StopCase{"(a)", "(a)"},
    StopCase{"trailing ", "trailing "},
    StopCase{"Why?", "Why?."},
    StopCase{"Note:", "Note:."},
    StopCase{"7", "7."},
    StopCase{"", ""},
    StopCase{"Ошибка", "Ошибка."}));         // a multi-byte last character counts as after

TEST(StartupFailureText, FillsKindModuleAddressAndMessage) {
    EXPECT_EQ(app::startupFailureText("EResNotFound", "yearcal", 0x1a2b, "Resource TFORM1 not found"),
              "Exception EResNotFound in module yearcal at 00001A2B.\r\nResource TFORM1 not found.\r\n");
    EXPECT_EQ(app::startupFailureText("EOSError", "yearcal", 0, "Done."),
              "Exception EOSError in module yearcal at 00000000.\r\nDone.\r\n");
    EXPECT_EQ(app::startupFailureText("E", "m", 0xFFFFFFFFu, ""),
              "Exception E in module m at FFFFFFFF.\r\n\r\n");
}

// The window font's height at a screen density: as designed around 96 dpi, else scaled
// with the density, halves rounded away from zero.
struct DensityCase { int dpi; int fontHeight; };
void PrintTo(const DensityCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

class FontHeightAtDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(FontHeightAtDensity, InPixels) {
    EXPECT_EQ(calendar_window::fontHeightAt(GetParam().dpi), GetParam().fontHeight);
}

INSTANTIATE_TEST_SUITE_P(Densities, FontHeightAtDensity, ::testing::Values(
    DensityCase{96, -11},
    DensityCase{95, -11},
    DensityCase{103, -11},
    DensityCase{72, -8},
    DensityCase{120, -14},
    DensityCase{144, -17},    // -16.5
    DensityCase{192, -22}));

// Densities from broken or hostile settings are taken as the nearest bound of 48..480.
TEST(UsableDensity, HeldWithinTheRange) {
    for (int dpi : {48, 96, 120, 480})
        EXPECT_EQ(calendar_window::usableDensity(dpi), dpi);
    EXPECT_EQ(calendar_window::usableDensity(100000), 480);
    EXPECT_EQ(calendar_window::usableDensity(481), 480);
    EXPECT_EQ(calendar_window::usableDensity(47), 48);
    EXPECT_EQ(calendar_window::usableDensity(0), 48);
    EXPECT_EQ(calendar_window::usableDensity(-96), 48);
}

// A control's stored bounds at the text height the screen gives: the edges are scaled,
// the sizes follow from them.
struct BoundsCase { calendar_window::Bounds stored; int textHeight; calendar_window::Bounds scaled; };
void PrintTo(const BoundsCase& c, std::ostream* os) {
    calendar_window::PrintTo(c.stored, os);
    *os << " at text height " << c.textHeight;
}

class BoundsAtTextHeight : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsAtTextHeight, ScaledByTheEdges) {
    EXPECT_EQ(calendar_window::scaleBounds(GetParam().stored, GetParam().textHeight), GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(Controls, BoundsAtTextHeight, ::testing::Values(
    BoundsCase{{16, 72, 129, 89}, 13, {16, 72, 129, 89}},
    BoundsCase{{16, 72, 129, 89}, 16, {20, 89, 158, 109}},
    BoundsCase{{456, 296, 129, 89}, 16, {561, 364, 159, 110}},   // width 159: the edges decide
    BoundsCase{{50, 6, 49, 22}, 16, {62, 7, 60, 27}},
    BoundsCase{{16, 72, 129, 89}, 10, {12, 55, 100, 69}}));

}  // namespace
