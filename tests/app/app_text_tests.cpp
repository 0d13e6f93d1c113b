// The texts the application derives: its title and the texts of its two boxes.
#include <gtest/gtest.h>

#include <ostream>

#include "app/error_text.hpp"
#include "calendar_window/text_scaling.hpp"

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

TEST(TextScaling, FontHeightByDensityAndBoundsByTextHeight) {
    EXPECT_EQ(scaling::fontHeightAt(96), -11);
    EXPECT_EQ(scaling::fontHeightAt(95), -11);
    EXPECT_EQ(scaling::fontHeightAt(103), -11);
    EXPECT_EQ(scaling::fontHeightAt(72), -8);
    EXPECT_EQ(scaling::fontHeightAt(120), -14);
    EXPECT_EQ(scaling::fontHeightAt(144), -17);
    EXPECT_EQ(scaling::fontHeightAt(192), -22);
    EXPECT_EQ(scaling::mulDiv(-3, 1, 2), -2);   // halves away from zero
    EXPECT_EQ(scaling::mulDiv(3, 1, 2), 2);
    EXPECT_EQ(scaling::scaleBounds({16, 72, 129, 89}, 13), (scaling::Bounds{16, 72, 129, 89}));
    EXPECT_EQ(scaling::scaleBounds({16, 72, 129, 89}, 16), (scaling::Bounds{20, 89, 158, 109}));
    EXPECT_EQ(scaling::scaleBounds({456, 296, 129, 89}, 16), (scaling::Bounds{561, 364, 159, 110}));
}

}  // namespace
