// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year field's value rules. The field keeps the year only as its text: Value is
// worked out from the text on every read, and writing Value replaces the text. Where
// the text lives is up to the holder (a plain string here, the edit box in the widget).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace year_field {

// Integer scanner: optional leading spaces, one sign, decimal or "$" / "x" / "0x"
// hexadecimal. Accepts any bytes of any length; nothing else is skipped.
std::optional<std::int32_t> ScanInteger(std::string_view text) noexcept;

// "-" for negatives, then the digits: no leading zeros, no plus, no separators.
std::string decimalText(std::int32_t v);

class SpinValue {
public:
    virtual ~SpinValue() = default;

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t Increment = 1;

    // Sounded by a step while read-only.
    std::function<void()> Beep;

    // The field's text, as the value rules read it.
    virtual std::string valueText() const = 0;
    // While read-only, steps only beep; writes of Value are not blocked. Kept by the
    // holder, so that the field has one read-only state.
    virtual bool isReadOnly() const = 0;

    // The scanned text, MinValue when it does not scan; never clamped.
    std::int32_t Value() const noexcept;
    // Clamps, and replaces the text with the decimal form if that differs.
    void setValue(std::int32_t v);
    std::int32_t ClampValue(std::int32_t v) const noexcept;
    void StepUp();
    void StepDown();
    // Replaces a number outside the range by the nearer limit; leaves any other text.
    void NormalizeValue();

    // For holders whose text was changed by the user: tell textChanged.
    void changed() { textChanged(); }

protected:
    // Called once after every change of the text, whatever caused it (a write of
    // Value, a step, the user's edit); the holder raises its change event here.
    virtual void textChanged() = 0;
    // Puts the new text in place without raising anything.
    virtual void storeText(const std::string& text) = 0;

private:
    void step(std::int64_t delta);
};

// A year value whose text is a plain string.
class TextSpinValue : public SpinValue {
public:
    explicit TextSpinValue(std::string initial = "0") : text_(std::move(initial)) {}
    std::string valueText() const override { return text_; }
    bool isReadOnly() const override { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Called after every change of the text.
    std::function<void()> onTextChanged;

    // An edit by the user: the text changes and onTextChanged follows if it differs.
    void edit(std::string newText) {
        if (newText == text_) return;
        text_ = std::move(newText);
        changed();
    }

protected:
    void storeText(const std::string& text) override { text_ = text; }
    void textChanged() override {
        if (onTextChanged)
            onTextChanged();
    }

private:
    std::string text_;
    bool readOnly_ = false;
};

}  // namespace year_field
