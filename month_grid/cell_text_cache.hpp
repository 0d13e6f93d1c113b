// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Laid-out cell texts ("1" .. "31" and the weekday names) with their widths, so a
// repaint does not shape the same few strings again and again; where the header row's
// names sit, so they are not measured on every repaint; painted day cells (background
// and number) in an array by day, so a repaint copies pixels instead of drawing glyphs;
// and the painted static part of whole grids (frame, lines, header, empty cells), one
// image per look. Grids that paint in the same font share one table: twelve grids lay
// out each text and paint each cell once.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QTextLayout>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

class CellTextCache {
public:
    struct Entry {
        QTextLayout text;   // one line from the top left, its glyphs kept
        int width = 0;      // advance width, as QFontMetrics::horizontalAdvance gives it
        std::optional<QRect> reach;      // see reach(); worked out when first asked
        std::optional<QRect> drawnInk;   // the pixels it inks, measured when first asked
    };

    // Drops everything laid out in another font.
    void useFont(const QFont& font);
    const Entry& get(const std::string& text);

    // How the body cells of a grid look: their size, the height of a text line (the
    // number stands centred on it), plain and selected colours, the target's format.
    struct DayLook {
        QSize cell;
        int lineHeight = 0;
        QRgb ink = 0;
        QRgb background = 0;
        QRgb selectedInk = 0;
        QRgb selectedBackground = 0;
        QImage::Format format = QImage::Format_Invalid;
        friend bool operator==(const DayLook&, const DayLook&) = default;
    };
    static constexpr int kMaxDay = 31;
    // The painted cells of one look, by day (0 = an empty cell) and selection.
    struct DayCells {
        DayLook look;
        std::array<QImage, 2 * (kMaxDay + 1)> images;
        QImage sheet;   // see daySheet
        QImage sheetLine;
    };
    DayCells& dayCells(const DayLook& look);
    // The cell of the given day (0..31), painted on first use.
    const QImage& dayCell(DayCells& cells, int day, bool selected);
    // The unselected cells of days 1..31 side by side, each followed by `line` (the
    // grid line after a body cell: one pixel wide, the cell's height): the days of a
    // week row, with the lines between them, are one span of it.
    const QImage& daySheet(DayCells& cells, const QImage& line);

    // The static part of a grid: everything but the body cells' days and selection.
    struct BackdropLook {
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        std::array<QRgb, 9> colours{};
        std::array<std::string, 7> header;
        int headerPixelSize = 0;   // of the font the header names are drawn in
        friend bool operator==(const BackdropLook&, const BackdropLook&) = default;
    };
    struct Backdrop {
        QImage image;
        // The line after every body cell but the last of its row, where those lines are
        // all the same pixels, else a null image; unset until the first grid has looked.
        std::optional<QImage> bodyLine;
    };
    // The backdrop of that look, painted by paint into a new image of its size and format
    // the first time it is asked for.
    Backdrop& backdrop(const BackdropLook& look, const std::function<void(QImage&)>& paint);

    // The pixels the text inks, relative to its top-left (see header_text::inkBox).
    const QRect& drawnInk(const std::string& text);
    // Every pixel the text may touch, relative to its top-left: its drawn ink where that
    // is known, else its tight box with a pixel more on every side. Only a paint that
    // decides whether to clip needs it; painted cells do not.
    const QRect& reach(const std::string& text);

    // How far each of the header row's texts moves up from its centred place in cells of
    // the given size (see header_text::lift, and header_text::inkCentredLifts for names
    // drawn smaller than the grid's font), worked out once per set of names and size;
    // valid until the next call.
    const std::vector<int>& headerLifts(const std::vector<std::string>& names, QSize cell, bool smallerThanGrid);

private:
    struct Table;
    Entry& entry(const std::string& text);
    void drawDay(QPainter& p, const DayLook& look, QPoint cellTopLeft, int day);
    // The tables of the fonts in use, shared by every grid painting in that font.
    static std::vector<std::weak_ptr<Table>>& liveTables();

    std::shared_ptr<Table> table_;
};
