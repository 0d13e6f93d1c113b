// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the year field's text: the scanner must not crash, must agree with an
// oracle built on std::from_chars, and writing Value must always leave a text that
// reads back inside 1..9999.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "year_field/spin_value.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "FAILED: %s; text (%zu bytes):", what, text.size());
    for (unsigned char c : text)
        std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

#define CHECK(cond, text) \
    do { if (!(cond)) fail(#cond, text); } while (0)

bool allOf(std::string_view s, bool (*pred)(char)) {
    for (char c : s)
        if (!pred(c)) return false;
    return true;
}
bool isDec(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// What the scanner must give, worked out independently. from_chars takes neither
// leading spaces nor "+" nor the hex prefixes, so those are peeled off here and only
// the bare digits (with "-" for decimal) are handed to it; from_chars then decides both
// the value and whether it fits.
std::optional<std::int32_t> expectedScan(std::string_view s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;                          // empty or only blanks
    bool negative = false;
    if (s[i] == '-' || s[i] == '+') {
        negative = s[i] == '-';
        ++i;
    }
    std::string_view rest = s.substr(i);

    std::string_view hexDigits;
    bool hex = false;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        hex = true;
        hexDigits = rest.substr(1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hex = true;
        hexDigits = rest.substr(2);
    }

    if (hex) {
        if (hexDigits.empty() || !allOf(hexDigits, isHex))
            return std::nullopt;
        std::uint32_t pattern = 0;
        const auto r = std::from_chars(hexDigits.data(), hexDigits.data() + hexDigits.size(), pattern, 16);
        if (r.ec != std::errc() || r.ptr != hexDigits.data() + hexDigits.size())
            return std::nullopt;                      // more than 32 bits
        if (negative)
            pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    if (rest.empty() || !allOf(rest, isDec))
        return std::nullopt;
    const std::string signedDigits = (negative ? "-" : "") + std::string(rest);
    std::int32_t value = 0;
    const auto r = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    if (r.ec != std::errc() || r.ptr != signedDigits.data() + signedDigits.size())
        return std::nullopt;                          // out of the 32-bit range
    return value;
}

struct Field : year_field::TextSpinValue {
    explicit Field(std::string text) : TextSpinValue(std::move(text)) {
        MinValue = 1;
        MaxValue = 9999;
        onTextChanged = [this] { ++changes; };
    }
    int changes = 0;
};

// Writes v and checks the text it leaves behind.
void checkWrite(Field& field, std::int32_t v, std::string_view input) {
    const std::string before = field.valueText();
    const int changesBefore = field.changes;
    field.setValue(v);
    const std::string after = field.valueText();

    const std::int32_t clamped = v < 1 ? 1 : v > 9999 ? 9999 : v;
    CHECK(after == std::to_string(clamped), input);
    const auto back = year_field::ScanInteger(after);
    CHECK(back && *back >= 1 && *back <= 9999 && *back == clamped, input);
    CHECK(field.Value() == clamped, input);
    // One change notice exactly when the text changed.
    CHECK(field.changes - changesBefore == (after != before ? 1 : 0), input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto scanned = year_field::ScanInteger(text);
    const auto expected = expectedScan(text);
    CHECK(scanned.has_value() == expected.has_value(), text);
    if (scanned)
        CHECK(*scanned == *expected, text);

    // Reading Value: the scanned number unclamped, else MinValue; the text untouched.
    Field field{std::string(text)};
    CHECK(field.Value() == (scanned ? *scanned : 1), text);
    CHECK(field.valueText() == text, text);

    // The focus-leave repair: a number outside the range becomes the nearer limit, any
    // other text stays as it is.
    {
        Field repaired{std::string(text)};
        repaired.NormalizeValue();
        if (scanned && (*scanned < 1 || *scanned > 9999)) {
            CHECK(repaired.valueText() == (*scanned < 1 ? "1" : "9999"), text);
            CHECK(repaired.changes == 1, text);
        } else {
            CHECK(repaired.valueText() == text && repaired.changes == 0, text);
        }
    }

    // Writes of values taken from the input: the value it scans to, its first four bytes
    // as a raw integer, and the extremes.
    std::int32_t raw = 0;
    std::memcpy(&raw, data, size < sizeof raw ? size : sizeof raw);
    checkWrite(field, field.Value(), text);
    Field fresh{std::string(text)};
    checkWrite(fresh, raw, text);
    checkWrite(fresh, std::numeric_limits<std::int32_t>::min(), text);
    checkWrite(fresh, std::numeric_limits<std::int32_t>::max(), text);

    // A step from the input's text lands inside the range, one Increment away from the
    // value read (the wrap at the 32-bit limits is left open, so only the range is checked
    // there).
    Field stepped{std::string(text)};
    const std::int64_t start = stepped.Value();
    const bool up = size % 2 == 1;
    if (up) stepped.StepUp(); else stepped.StepDown();
    const auto afterStep = year_field::ScanInteger(stepped.valueText());
    CHECK(afterStep && *afterStep >= 1 && *afterStep <= 9999, text);
    if (start > std::numeric_limits<std::int32_t>::min() && start < std::numeric_limits<std::int32_t>::max()) {
        const std::int64_t next = start + (up ? 1 : -1);
        CHECK(*afterStep == (next < 1 ? 1 : next > 9999 ? 9999 : next), text);
    }
    return 0;
}
