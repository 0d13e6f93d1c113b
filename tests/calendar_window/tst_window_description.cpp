// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the stored description text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "calendar_window/window_description.hpp"

namespace {

// The number of the line where `part` begins in `text`.
int lineOf(std::string_view text, std::string_view part) {
    const auto at = text.find(part);
    EXPECT_NE(at, std::string_view::npos) << part;
    return 1 + int(std::count(text.begin(), text.begin() + std::min(at, text.size()), '\n'));
}

TEST(WindowDescription, ReadsObjectsSettingsAndValuesInStoredOrder) {
    const std::string_view text =
        "object Form1: TForm1\n"
        "  Left = -689\n"
        "  Caption = 'It''s Год:'\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  Empty = []\n"
        "  OnCreate = FormCreate\n"
        "\n"
        "  object Cal1: TCalendar\r\n"
        "    StartOfWeek = 0\n"
        "  end\n"
        "end\n";
    const calendar_window::Object root = calendar_window::parse(text);
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.kind, "TForm1");
    ASSERT_EQ(root.properties.size(), 5u);
    EXPECT_EQ(root.properties[0].name, "Left");
    EXPECT_EQ(std::get<long long>(root.properties[0].value), -689);
    EXPECT_EQ(std::get<std::string>(root.properties[1].value), "It's Год:");
    EXPECT_EQ(root.properties[2].name, "Font.Style");
    EXPECT_EQ(std::get<calendar_window::Set>(root.properties[2].value).items, (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_TRUE(std::get<calendar_window::Set>(root.properties[3].value).items.empty());
    EXPECT_EQ(std::get<calendar_window::Identifier>(root.properties[4].value).name, "FormCreate");
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Cal1");
    EXPECT_EQ(root.children[0].line, lineOf(text, "object Cal1"));   // after a blank line
    EXPECT_EQ(root.children[0].properties[0].line, lineOf(text, "StartOfWeek"));   // after a CR LF
}

struct Malformed { const char* text; const char* message; };
void PrintTo(const Malformed& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class MalformedDescription : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDescription, NamesTheLine) {
    try {
        calendar_window::parse(GetParam().text);
        FAIL() << "accepted";
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedDescription, ::testing::Values(
    Malformed{"", "Line 1: the description is empty"},
    Malformed{"object Form1: TForm1\n  Left = 12x\nend\n", "Line 2: malformed integer"},
    Malformed{"object Form1: TForm1\n  Left = 99999999999\nend\n", "Line 2: integer out of range"},
    Malformed{"object Form1: TForm1\n  Caption = 'open\nend\n", "Line 2: unterminated string"},
    Malformed{"object Form1: TForm1\n  Left =\nend\n", "Line 2: a value expected"},
    Malformed{"object Form1: TForm1\n  Left 5\nend\n", "Line 2: '=' expected"},
    Malformed{"object Form1 TForm1\nend\n", "Line 1: ':' expected"},
    Malformed{"object Form1: TForm1\n  Left = 1\n", "Line 3: 'end' of Form1 missing"},
    Malformed{"object Form1: TForm1\nend\nend\n", "Line 3: text after the final 'end'"},
    Malformed{"object Form1: TForm1\n  Style = [a b]\nend\n", "Line 2: ']' expected"},
    Malformed{"object Form1: TForm1\n  Left = 1 2\nend\n", "Line 2: unexpected '2'"}));

}  // namespace
