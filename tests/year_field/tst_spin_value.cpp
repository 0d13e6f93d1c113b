// SPDX-License-Identifier: GPL-3.0-or-later
// The year field's value rules: what a text reads as, clamping, the repair on leaving
// the field, writes and steps, and the integer scanner's limits.
#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "year_field/spin_value.hpp"

namespace {

using namespace std::string_literals;

// The year field of the window: range 1..9999, change notices counted.
struct YearField : year_field::TextSpinValue {
    int changes = 0;
    int beeps = 0;
    explicit YearField(std::string text) : TextSpinValue(std::move(text)) {
        MinValue = 1;
        MaxValue = 9999;
        onTextChanged = [this] { ++changes; };
        Beep = [this] { ++beeps; };
    }
};

struct TextCase {
    std::string text;
    bool converts;
    int value;            // what a read gives
    int clamped;          // ClampValue of that
    std::string normalized;   // the text NormalizeValue leaves
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << '"' << c.text << '"'; }

class TellingText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TellingText, ReadClampNormalize) {
    const TextCase c = GetParam();
    EXPECT_EQ(year_field::ScanInteger(c.text).has_value(), c.converts);
    YearField field(c.text);
    EXPECT_EQ(field.Value(), c.value);
    EXPECT_EQ(field.valueText(), c.text);   // a read leaves the text alone
    EXPECT_EQ(field.ClampValue(field.Value()), c.clamped);
    field.NormalizeValue();
    EXPECT_EQ(field.valueText(), c.normalized);
    EXPECT_EQ(field.changes, c.normalized == c.text ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, TellingText, ::testing::Values(
    //       text            converts  read         clamp  after NormalizeValue
    TextCase{"",                false, 1,           1,    ""},
    TextCase{"0",               true,  0,           1,    "1"},
    TextCase{"00",              true,  0,           1,    "1"},
    TextCase{"-0",              true,  0,           1,    "1"},
    TextCase{"+0",              true,  0,           1,    "1"},
    TextCase{"007",             true,  7,           7,    "007"},
    TextCase{"-5",              true,  -5,          1,    "1"},
    TextCase{"-999",            true,  -999,        1,    "1"},
    TextCase{"+12",             true,  12,          12,   "+12"},
    TextCase{"2024",            true,  2024,        2024, "2024"},
    TextCase{"9999",            true,  9999,        9999, "9999"},
    TextCase{"-",               false, 1,           1,    "-"},
    TextCase{"+",               false, 1,           1,    "+"},
    TextCase{"+-5",             false, 1,           1,    "+-5"},
    TextCase{"--5",             false, 1,           1,    "--5"},
    TextCase{"1-2",             false, 1,           1,    "1-2"},
    TextCase{"12,5",            false, 1,           1,    "12,5"},
    TextCase{"12.5",            false, 1,           1,    "12.5"},
    TextCase{" 7",              true,  7,           7,    " 7"},
    TextCase{"7 ",              false, 1,           1,    "7 "},
    TextCase{"- 5",             false, 1,           1,    "- 5"},
    TextCase{"12a",             false, 1,           1,    "12a"},
    TextCase{"$7D0",            true,  2000,        2000, "$7D0"},
    TextCase{"x7D0",            true,  2000,        2000, "x7D0"},
    TextCase{"X1f",             true,  31,          31,   "X1f"},
    TextCase{"0x1F",            true,  31,          31,   "0x1F"},
    TextCase{"-$A",             true,  -10,         1,    "1"},
    TextCase{"$",               false, 1,           1,    "$"},
    TextCase{"0x",              false, 1,           1,    "0x"},
    TextCase{"2147483647",      true,  INT_MAX,     9999, "9999"},
    TextCase{"2147483648",      false, 1,           1,    "2147483648"},
    TextCase{"-2147483648",     true,  INT_MIN,     1,    "1"},
    TextCase{"-2147483649",     false, 1,           1,    "-2147483649"},
    TextCase{"$FFFFFFFF",       true,  -1,          1,    "1"},
    TextCase{"$100000000",      false, 1,           1,    "$100000000"}));

enum class Action { Write, StepUp, StepDown };

struct StepCase {
    std::string text;
    Action action;
    int value;            // for Write
    std::string after;
    int changes;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    const char* names[] = {"write", "step up", "step down"};
    os << '"' << c.text << "\" " << names[int(c.action)];
    return c.action == Action::Write ? os << ' ' << c.value : os;
}

class WriteOrStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(WriteOrStep, TextAndChangeNotice) {
    const StepCase c = GetParam();
    YearField field(c.text);
    switch (c.action) {
    case Action::Write: field.setValue(c.value); break;
    case Action::StepUp: field.StepUp(); break;
    case Action::StepDown: field.StepDown(); break;
    }
    EXPECT_EQ(field.valueText(), c.after);
    EXPECT_EQ(field.changes, c.changes);
    EXPECT_EQ(field.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Field, WriteOrStep, ::testing::Values(
    StepCase{"1",     Action::Write,    2024,    "2024", 1},
    StepCase{"2024",  Action::Write,    2024,    "2024", 0},
    StepCase{"5",     Action::Write,    0,       "1",    1},
    StepCase{"5",     Action::Write,    -7,      "1",    1},
    StepCase{"1",     Action::Write,    -7,      "1",    0},
    StepCase{"5",     Action::Write,    INT_MIN, "1",    1},
    StepCase{"5",     Action::Write,    10000,   "9999", 1},
    StepCase{"9999",  Action::Write,    INT_MAX, "9999", 0},
    StepCase{"+999",  Action::Write,    999,     "999",  1},
    StepCase{"0999",  Action::Write,    999,     "999",  1},
    StepCase{"9999",  Action::StepUp,   0,       "9999", 0},
    StepCase{"1",     Action::StepDown, 0,       "1",    0},
    StepCase{"9998",  Action::StepUp,   0,       "9999", 1},
    StepCase{"$270F", Action::StepUp,   0,       "9999", 1},   // 9999, but not in plain form
    StepCase{"",      Action::StepUp,   0,       "2",    1},
    StepCase{"12a",   Action::StepUp,   0,       "2",    1},
    StepCase{"",      Action::StepDown, 0,       "1",    1},
    StepCase{"12a",   Action::StepDown, 0,       "1",    1},
    StepCase{"0",     Action::StepUp,   0,       "1",    1},
    StepCase{"0",     Action::StepDown, 0,       "1",    1},
    StepCase{"+12",   Action::StepUp,   0,       "13",   1},
    StepCase{"$7D0",  Action::StepUp,   0,       "2001", 1},
    StepCase{"2023",  Action::StepUp,   0,       "2024", 1},
    StepCase{"2024",  Action::StepDown, 0,       "2023", 1}));

TEST(YearFieldRules, ReadOnlyStepsOnlyBeep) {
    YearField field("2024");
    field.setReadOnly(true);
    field.StepUp();
    field.StepDown();
    EXPECT_EQ(field.valueText(), "2024");
    EXPECT_EQ(field.beeps, 2);
    EXPECT_EQ(field.changes, 0);
    field.Beep = nullptr;
    EXPECT_NO_THROW(field.StepUp());
    field.setValue(7);                 // writes are not blocked
    EXPECT_EQ(field.valueText(), "7");
}

TEST(YearFieldRules, EqualLimitsDoNotClamp) {
    year_field::TextSpinValue field;           // the control kind's defaults: "0", 0..0
    EXPECT_EQ(field.valueText(), "0");
    EXPECT_EQ(field.ClampValue(INT_MIN), INT_MIN);
    field.setValue(-5);
    EXPECT_EQ(field.valueText(), "-5");
    field.setValue(INT_MAX);
    EXPECT_EQ(field.valueText(), "2147483647");
    field.MinValue = field.MaxValue = 7;
    field.setValue(INT_MIN);
    EXPECT_EQ(field.valueText(), "-2147483648");
}

TEST(YearFieldRules, ChangeNoticeSeesNewTextAndMayWriteAgain) {
    YearField field("1");
    std::vector<int> seen;
    field.onTextChanged = [&] {
        seen.push_back(field.Value());
        field.setValue(2000);          // nested write; the second one finds "2000"
    };
    field.setValue(2024);
    EXPECT_EQ(seen, (std::vector<int>{2024, 2000}));
    EXPECT_EQ(field.valueText(), "2000");
}

TEST(YearFieldRules, ErrorInChangeNoticeKeepsNewText) {
    YearField field("1");
    field.onTextChanged = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(field.setValue(2024), std::runtime_error);
    EXPECT_EQ(field.valueText(), "2024");
}

TEST(YearFieldRules, UserEditNotifiesOnlyTheChange) {
    YearField field("2024");
    field.edit("2024");
    EXPECT_EQ(field.changes, 0);
    field.edit("202");
    field.edit("");
    EXPECT_EQ(field.changes, 2);
    EXPECT_EQ(field.Value(), 1);
}

struct ScanCase {
    std::string name;
    std::string text;
    std::optional<int> result;
};

std::ostream& operator<<(std::ostream& os, const ScanCase& c) { return os << c.name; }

class ScanLimits : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanLimits, Result) {
    const ScanCase c = GetParam();
    EXPECT_EQ(year_field::ScanInteger(c.text), c.result);
}

const std::string kZeros(200000, '0');

INSTANTIATE_TEST_SUITE_P(Scanner, ScanLimits, ::testing::Values(
    ScanCase{"MinDecimal", "-2147483648", INT_MIN},
    ScanCase{"MinHex", "$80000000", INT_MIN},
    ScanCase{"MinHexNegated", "-$80000000", INT_MIN},
    ScanCase{"MinHex0x", "0x80000000", INT_MIN},
    ScanCase{"MaxHex", "$7FFFFFFF", INT_MAX},
    ScanCase{"AllOnesNegated", "-$FFFFFFFF", 1},
    ScanCase{"NineHexDigits", "$FFFFFFFF0", std::nullopt},
    ScanCase{"ElevenDecimalDigits", "21474836470", std::nullopt},
    ScanCase{"TwoToThe32", "4294967296", std::nullopt},
    ScanCase{"LeadingZerosDecimal", kZeros + "2024", 2024},
    ScanCase{"LeadingZerosMin", "-" + kZeros + "2147483648", INT_MIN},
    ScanCase{"LeadingZerosHex", "$" + kZeros + "FFFFFFFF", -1},
    ScanCase{"LeadingZeros0x", "0x" + kZeros + "1", 1},
    ScanCase{"OnlyZeros", kZeros, 0},
    ScanCase{"LongDigits", std::string(200000, '9'), std::nullopt},
    ScanCase{"LongBlanks", std::string(200000, ' ') + "7", 7},
    ScanCase{"OnlyBlanks", std::string(200000, ' '), std::nullopt},
    ScanCase{"NulAfterDigit", "7\0"s, std::nullopt},
    ScanCase{"NulBeforeDigit", "\0" "7"s, std::nullopt},
    ScanCase{"NulInside", "20\0" "24"s, std::nullopt},
    ScanCase{"NulAfterZero", "0\0"s, std::nullopt},
    ScanCase{"NulAfterDollar", "$\0"s, std::nullopt},
    ScanCase{"LoneNul", "\0"s, std::nullopt},
    ScanCase{"HighByte", "\xB2", std::nullopt},
    ScanCase{"HighByteAfterDigit", "2\xFF", std::nullopt},
    ScanCase{"HighByteBeforeDigit", "\x80" "1", std::nullopt},
    ScanCase{"HighByteAfterDollar", "$\xC1", std::nullopt},
    ScanCase{"NoBreakSpace", "\xA0" "7", std::nullopt},
    ScanCase{"Tab", "\t7", std::nullopt},
    ScanCase{"SignAfterZero", "0-", std::nullopt},
    ScanCase{"ZeroThen0x", "00x1", std::nullopt},
    ScanCase{"SignAfterDollar", "$-5", std::nullopt},
    ScanCase{"BadHexDigit", "0x1g", std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
