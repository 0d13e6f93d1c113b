// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scaling of a window designed at 96 pixels per inch with a text height of 13 pixels to
// the text height the screen actually gives. Pure integer rules, no Qt.
#include <cstdint>

namespace calendar_window {

// a * b / c rounded to the nearest integer, halves away from zero.
constexpr int mulDiv(int a, int b, int c) noexcept {
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = c;
    const std::int64_t half = (q < 0 ? -q : q) / 2;
    const bool negative = (p < 0) != (q < 0);
    const std::int64_t ap = p < 0 ? -p : p;
    const std::int64_t aq = q < 0 ? -q : q;
    const std::int64_t r = (ap + half) / aq;
    return static_cast<int>(negative ? -r : r);
}

inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignTextHeight = 13;
inline constexpr int kDesignFontHeight = -11;   // character height 11

// Densities outside these bounds come only from broken or hostile settings (an X
// resource, QT_FONT_DPI); they are taken as the nearest bound, so that no setting can
// make the window's font and controls grow without limit.
inline constexpr int kMinPixelsPerInch = 48;
inline constexpr int kMaxPixelsPerInch = 480;

constexpr int usableDensity(int dpi) noexcept {
    return dpi < kMinPixelsPerInch ? kMinPixelsPerInch : dpi > kMaxPixelsPerInch ? kMaxPixelsPerInch : dpi;
}

// The window font's height at density dpi: as designed where the design font is the
// platform's default size (95..103 dpi), else scaled with the density.
constexpr int fontHeightAt(int dpi) noexcept {
    if (dpi == kDesignPixelsPerInch)
        return kDesignFontHeight;
    // The default font is 8 points: -mulDiv(8, dpi, 72) pixels; the design font differs
    // from it outside 95..103 dpi.
    if (-mulDiv(8, dpi, 72) == kDesignFontHeight)
        return kDesignFontHeight;
    return mulDiv(kDesignFontHeight, dpi, kDesignPixelsPerInch);
}

struct Bounds {
    int left, top, width, height;
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// Scales by textHeight / 13 by the edges, so the sizes follow from the scaled edges.
constexpr Bounds scaleBounds(Bounds b, int textHeight) noexcept {
    const int left = mulDiv(b.left, textHeight, kDesignTextHeight);
    const int top = mulDiv(b.top, textHeight, kDesignTextHeight);
    return {left, top,
            mulDiv(b.left + b.width, textHeight, kDesignTextHeight) - left,
            mulDiv(b.top + b.height, textHeight, kDesignTextHeight) - top};
}

}  // namespace calendar_window
