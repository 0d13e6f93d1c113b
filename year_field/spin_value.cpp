// SPDX-License-Identifier: GPL-3.0-or-later
// The year value rules: scanning the field's text, clamping, steps and normalising.
#include "year_field/spin_value.hpp"

namespace year_field {
namespace {

int hexDigit(unsigned char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> ScanInteger(std::string_view s) noexcept {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i < n && s[i] == '0') {
        if (i + 1 == n)
            return 0;                            // "0", "-0", "+0"
        if (s[i + 1] == 'x' || s[i + 1] == 'X') {
            hex = true;
            i += 2;
        } else {
            ++i;                                 // a leading zero
        }
    }

    // Unsigned 32-bit accumulator: the limit checks below keep it from overflowing.
    std::uint32_t value = 0;
    if (hex) {
        if (i == n)
            return std::nullopt;                 // "$", "x", "0x" alone
        for (; i < n; ++i) {
            const int d = hexDigit(static_cast<unsigned char>(s[i]));
            if (d < 0 || value > 0x0FFFFFFFu)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);   // <= 0xFFFFFFFF
        }
        // Up to eight hex digits: the bit pattern is the signed result, "-" negates mod 2^32.
        const std::uint32_t pattern = negative ? 0u - value : value;
        return static_cast<std::int32_t>(pattern);
    }

    // Decimal. After a leading zero at least one character follows, and it must be a digit.
    bool anyDigit = false;
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < '0' || c > '9' || value > 214748364u)
            return std::nullopt;
        value = value * 10 + (c - '0');          // <= 2147483649
        anyDigit = true;
    }
    if (!anyDigit)
        return std::nullopt;
    if (negative) {
        if (value > 2147483648u)
            return std::nullopt;
        return static_cast<std::int32_t>(0u - value);
    }
    if (value > 2147483647u)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string decimalText(std::int32_t v) {
    return std::to_string(v);
}

std::int32_t SpinValue::Value() const noexcept {
    try {
        if (auto v = ScanInteger(valueText()))
            return *v;
    } catch (...) {
        // A text that cannot even be fetched reads like one that does not convert.
    }
    return MinValue;
}

std::int32_t SpinValue::ClampValue(std::int32_t v) const noexcept {
    if (MinValue == MaxValue) return v;
    if (v < MinValue) return MinValue;
    if (v > MaxValue) return MaxValue;
    return v;
}

void SpinValue::setValue(std::int32_t v) {
    const std::string next = decimalText(ClampValue(v));
    if (next == valueText())
        return;
    storeText(next);
    changed();
}

void SpinValue::step(std::int64_t delta) {
    if (isReadOnly()) {
        if (Beep) Beep();
        return;
    }
    // Signed 32-bit wrap beyond the limits, as the field computes it.
    const auto sum = static_cast<std::uint32_t>(static_cast<std::int64_t>(Value()) + delta);
    setValue(static_cast<std::int32_t>(sum));
}

void SpinValue::StepUp() { step(Increment); }
void SpinValue::StepDown() { step(-static_cast<std::int64_t>(Increment)); }

void SpinValue::NormalizeValue() {
    const std::int32_t r = Value();
    if (ClampValue(r) != r)
        setValue(r);
}

}  // namespace year_field
