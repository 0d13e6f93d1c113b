// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the keyboard and the wheel move a month grid's selection. No Qt: the widget
// maps its key codes onto GridKey.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "month_grid/calendar_model.hpp"

namespace month_grid {

enum class GridKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// Target of a navigation key from the selected cell, clamped to the body; nullopt when
// the clamped target is the selected cell itself (nothing happens then, not even a click).
// Every key moves by a fixed step and never looks for the nearest day: a target on a
// blank cell (Page Down from 8 January 2025 aims at the empty last week) is refused by
// the grid's selection check, so the selection stays and a reader is told nothing.
inline std::optional<GridCell> keyTarget(GridKey key, bool ctrl, GridCell from,
                                         int pageWidth, int pageHeight) {
    int c = from.col;
    int r = from.row;
    switch (key) {
    case GridKey::Left:     c -= ctrl ? pageWidth : 1; break;
    case GridKey::Right:    c += ctrl ? pageWidth : 1; break;
    case GridKey::Up:       if (!ctrl) r -= 1; break;     // Ctrl+Up/Down would scroll,
    case GridKey::Down:     if (!ctrl) r += 1; break;     // and the view never scrolls
    case GridKey::Home:     c = 0; if (ctrl) r = 1; break;
    case GridKey::End:      c = CalendarModel::kColumns - 1; if (ctrl) r = CalendarModel::kRows - 1; break;
    case GridKey::PageUp:   r = ctrl ? 1 : r - pageHeight; break;
    case GridKey::PageDown: r = ctrl ? CalendarModel::kRows - 1 : r + pageHeight; break;
    }
    const GridCell target{std::clamp(c, 0, CalendarModel::kColumns - 1),
                          std::clamp(r, 1, CalendarModel::kRows - 1)};
    if (target == from)
        return std::nullopt;
    return target;
}

// Wheel rotation not yet turned into row steps. Partial notches add up; the remainder
// keeps its sign, so turning back first eats what was left over.
class WheelRemainder {
public:
    static constexpr int kNotch = 120;

    // Adds the rotation, then calls step(towardUser) once per whole notch.
    template <class Step>
    void add(int delta, Step&& step) {
        remainder_ += delta;   // 64 bits: no overflow from any run of int deltas
        while (remainder_ >= kNotch || remainder_ <= -kNotch) {
            const bool negative = remainder_ < 0;
            remainder_ = negative ? remainder_ + kNotch : remainder_ - kNotch;
            step(negative);
        }
    }
    int remainder() const { return static_cast<int>(remainder_); }

private:
    std::int64_t remainder_ = 0;
};

}  // namespace month_grid
