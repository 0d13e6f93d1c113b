// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the cells of a month grid lie in its client area. Painting, the mouse and the
// auto-step timer all go through this one mapping, so a pixel that is drawn as a cell
// is also hit as that cell. No Qt.
#include <algorithm>
#include <optional>

#include "month_grid/calendar_model.hpp"

namespace month_grid {

// Left, top inclusive; right, bottom exclusive.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend constexpr bool operator==(const CellRect&, const CellRect&) = default;
};

class GridGeometry {
public:
    static constexpr int kColumns = CalendarModel::kColumns;
    static constexpr int kRows = CalendarModel::kRows;
    static constexpr int kLineWidth = 1;
    // A cell's size before the grid's first resizeEvent (nothing is drawn or hit then).
    static constexpr int kUnsizedColumnWidth = 64;
    static constexpr int kUnsizedRowHeight = 24;

    // Before the widget's first resizeEvent nothing may be drawn or hit.
    bool sized() const { return sized_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    int columnWidth() const { return columnWidth_; }
    int rowHeight() const { return rowHeight_; }

    // Called from the widget's resizeEvent with the client area (inside the frame).
    void resize(int clientWidth, int clientHeight) {
        clientWidth_ = clientWidth;
        clientHeight_ = clientHeight;
        columnWidth_ = (clientWidth - (kColumns - 1) * kLineWidth) / kColumns;
        rowHeight_ = (clientHeight - (kRows - 1) * kLineWidth) / kRows;
        sized_ = true;
    }

    // Distance from one column (row) to the next: the cell and its grid line.
    int columnPitch() const { return columnWidth_ + kLineWidth; }
    int rowPitch() const { return rowHeight_ + kLineWidth; }
    // Where the cells and their lines end: 126 x 84 at the stored size.
    int gridRight() const { return kColumns * columnPitch(); }
    int gridBottom() const { return kRows * rowPitch(); }

    // The cell's own pixels, without its grid line.
    CellRect cellRect(int col, int row) const {
        const int l = col * columnPitch();
        const int t = row * rowPitch();
        return {l, t, l + columnWidth_, t + rowHeight_};
    }
    // The cell together with the grid line after it on either axis.
    CellRect cellRectWithLines(int col, int row) const {
        const CellRect r = cellRect(col, row);
        return {r.left, r.top, r.right + kLineWidth, r.bottom + kLineWidth};
    }

    // Column under x, or -1 outside the columns. A point on a grid line belongs to the
    // cell before the line.
    int hitColumn(int x) const {
        if (x < 0 || x >= gridRight() || columnPitch() <= 0)
            return -1;
        return x / columnPitch();
    }
    // Row under y, or -1 below the rows. Everything above the end of the header's line,
    // negative values included, is the header row.
    int hitRow(int y) const {
        if (y < rowPitch())
            return 0;
        if (y >= gridBottom())
            return -1;
        return y / rowPitch();
    }
    // The body cell under the point, if any.
    std::optional<GridCell> hitBodyCell(int x, int y) const {
        if (!sized_)
            return std::nullopt;
        const int col = hitColumn(x);
        const int row = hitRow(y);
        if (col < 0 || row < 1)
            return std::nullopt;
        return GridCell{col, row};
    }

    // One tick of the drag's auto-step with the pointer at (x, y): the selected cell
    // moved one column and/or one row toward the pointer while it is outside the cells,
    // kept within the body.
    GridCell autoStepTarget(GridCell selected, int x, int y) const {
        GridCell t = selected;
        if (x < 0 && t.col > 0)
            --t.col;
        else if (x > gridRight() && t.col < kColumns - 1)
            ++t.col;
        if (y < rowPitch() && t.row > 1)
            --t.row;
        else if (y > gridBottom() && t.row < kRows - 1)
            ++t.row;
        return t;
    }

    // Page sizes of the keyboard: the last fully visible column minus the first, and
    // the last fully visible row minus the first body row; each at least 1.
    int pageWidth() const { return std::max(1, lastFullyVisible(kColumns, columnWidth_, clientWidth_)); }
    int pageHeight() const { return std::max(1, lastFullyVisible(kRows, rowHeight_, clientHeight_) - 1); }

private:
    static int lastFullyVisible(int count, int extent, int clientExtent) {
        int last = 0;
        for (int k = 1; k < count; ++k)
            if (k * (extent + kLineWidth) + extent <= clientExtent)
                last = k;
        return last;
    }

    bool sized_ = false;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int columnWidth_ = kUnsizedColumnWidth;
    int rowHeight_ = kUnsizedRowHeight;
};

}  // namespace month_grid
