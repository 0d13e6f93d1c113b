// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the month grids that paint in one font share, so that twelve grids shape each
// text, measure each header and paint each picture once:
// - the cell texts ("1" .. "31" and the weekday names) laid out, with their widths and,
//   when first asked, the pixels they ink and may touch;
// - where the header row's names sit in cells of a size;
// - pictures of the grids' static part (frame, lines, header, empty cells) and of the
//   day cells side by side, by look (see TCalendar's paint).
#include <QFont>
#include <QImage>
#include <QRect>
#include <QTextLayout>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "month_grid/grid_colours.hpp"
#include "qt_support/kept_picture.hpp"

namespace month_grid {

class GridPaintCache {
public:
    struct Text {
        QTextLayout layout;   // one line from the top left, its glyphs kept
        int width = 0;        // advance width, as QFontMetrics::horizontalAdvance gives it
        std::optional<QRect> reach;      // see reach(); worked out when first asked
        std::optional<QRect> drawnInk;   // the pixels it inks, measured when first asked
    };

    // Shares the table of the grids painting in that font (a new one for a new font).
    void useFont(const QFont& font);

    const Text& text(const std::string& text);
    // The pixels the text inks, relative to its top-left (see inkBox).
    const QRect& drawnInk(const std::string& text);
    // Every pixel the text may touch, relative to its top-left: its drawn ink where that
    // is known, else its tight box with a pixel more on every side. Only a paint that
    // decides whether to clip needs it.
    const QRect& reach(const std::string& text);

    // How far each of the header row's texts moves up from its centred place in cells of
    // the given size (see lift, and inkCentredLifts for names
    // drawn smaller than the grid's font); valid until the next call.
    const std::vector<int>& headerLifts(const std::vector<std::string>& names, QSize cell, bool smallerThanGrid);

    // The static part of a grid: everything but the body cells' days and selection.
    struct BackdropLook {
        GridColours colours;
        std::array<std::string, 7> header;
        int headerPixelSize = 0;   // of the font the header names are drawn in
        friend bool operator==(const BackdropLook&, const BackdropLook&) = default;
    };
    // Days 1 .. 31 in body cells of one size side by side, each followed by the grid line
    // after a body cell: the days of a week row, with the lines between them, are one
    // span of it. Under them the same row selected.
    struct DaysLook {
        GridColours colours;
        QSize cell;
        friend bool operator==(const DaysLook&, const DaysLook&) = default;
    };
    static constexpr int kMaxDay = 31;
    // Only a palette or size that keeps changing could fill these; the oldest goes first.
    qt_support::KeptPicture<BackdropLook, 8>& backdrops();
    qt_support::KeptPicture<DaysLook, 8>& days();

private:
    struct Table;
    Text& entry(const std::string& text);
    // The tables of the fonts in use, shared by every grid painting in that font.
    static std::vector<std::weak_ptr<Table>>& liveTables();

    std::shared_ptr<Table> table_;
};

}  // namespace month_grid
