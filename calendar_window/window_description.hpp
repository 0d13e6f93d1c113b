// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stored description of a window: a tree of objects, each with a name, a kind and
// its settings in stored order. Text form, one setting per line:
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     object Cal1: TCalendar
//       Left = 16
//     end
//   end
//
// Values are integers, 'quoted strings' ('' for a quote, UTF-8), identifiers
// (True, clBtnFace, FormCreate) or sets ([] or [fsBold, fsItalic]).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/exceptions.hpp"

namespace calendar_window {

struct Identifier {
    std::string name;
    friend bool operator==(const Identifier&, const Identifier&) = default;
};
struct Set {
    std::vector<std::string> items;
    friend bool operator==(const Set&, const Set&) = default;
};
using Value = std::variant<long long, std::string, Identifier, Set>;

struct Property {
    std::string name;   // may be dotted: Font.Height
    Value value;
    int line = 0;
};

struct Object {
    std::string name;
    std::string kind;
    int line = 0;
    std::vector<Property> properties;
    std::vector<Object> children;
};

// Parses a whole description; a malformed text raises EReadError naming the line.
Object parse(std::string_view text);

// Describes a value for error messages.
std::string describe(const Value& value);

}  // namespace calendar_window
