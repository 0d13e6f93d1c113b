// SPDX-License-Identifier: GPL-3.0-or-later
// How a month grid paints: the sunken frame around the client area, grid lines, then
// the cells (fill, text, header edge, focus rectangle), then what no cell covers. Every
// line, fill and edge is a pixel-exact fillRect; only text is antialiased.
// Where it paints into an image pixel for pixel (the backing store, grab, render), the
// same pixels come from pictures painted by the same cell paint: the grid's static part,
// then each week row's days as one span of a picture of days 1 .. 31 side by side, then
// the selected day from the picture's second row, the same days in the selected colours.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "foundation/error_report.hpp"
#include "month_grid/header_text_layout.hpp"
#include "month_grid/locale_day_names.hpp"
#include "month_grid/tcalendar.hpp"
#include "qt_support/kept_picture.hpp"
#include "qt_support/win_bevels.hpp"

namespace {

constexpr QColor kBlack(0, 0, 0);

QRect toQRect(const month_grid::CellRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A one-pixel raised edge on the rectangle's outermost pixels: shadow on the right and
// bottom first, then light on the left and top.
void drawRaisedEdge(QPainter& p, const QRect& r, const QColor& shadow, const QColor& light) {
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
}

// A dotted rectangle on the outermost pixels, drawn by inverting every other pixel,
// starting with the top-left one; drawing it twice restores what was there.
void drawFocusRect(QPainter& p, const QRect& r) {
    if (r.isEmpty())
        return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    auto invert = [&](int x, int y) {
        if (((x - r.left()) + (y - r.top())) % 2 == 0)
            p.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        if (r.bottom() != r.top())
            invert(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.right() != r.left())
            invert(r.right(), y);
    }
    p.restore();
}

}  // namespace

// Looked up once per palette: palette() works out whether the window is active on every
// call, and twelve grids repaint on every year change.
const month_grid::GridColours& TCalendar::colours() const {
    if (!colours_)
        colours_ = month_grid::GridColours::of(palette());
    return *colours_;
}

void TCalendar::paintEvent(QPaintEvent* event) {
    foundation::guarded([&] {
        QPainter p(this);
        if (paintCaches_ && paintFromPictures(p))
            return;
        paintPlain(p, event->region(), false);
    });
}

void TCalendar::setPaintCaches(bool on) {
    if (on == paintCaches_)
        return;
    paintCaches_ = on;
    update();
}

// What every cell of one paint shares.
struct TCalendar::CellPaint {
    const month_grid::GridColours& colours;
    bool focused = false;
    int lineHeight = 0;         // of the grid's font: day numbers stand centred on it
    int headerLineHeight = 0;   // of the header's font
    const std::vector<int>* headerLifts = nullptr;
};

TCalendar::CellPaint TCalendar::cellPaint(const QRegion& region, bool focused) const {
    const month_grid::GridGeometry& g = geometry_;
    CellPaint c{colours(), focused, fontMetrics().height(), 0, nullptr};
    textCache_.useFont(font());
    // Names too wide for the cells in the grid's font may be drawn smaller.
    const QFont headerFont = month_grid::headerFontFor(font());
    const bool smallerHeader = !(headerFont == font());
    headerTextCache_.useFont(headerFont);
    c.headerLineHeight = smallerHeader ? QFontMetrics(headerFont).height() : c.lineHeight;
    // The header's names sit a little higher where that keeps them off the shadow line.
    if (region.intersects(QRect(0, 0, g.gridRight(), g.rowHeight()))) {
        std::vector<std::string> names;
        for (int col = 0; col < month_grid::GridGeometry::kColumns; ++col)
            names.push_back(model_.cellText(col, 0));
        c.headerLifts = &headerTextCache_.headerLifts(names, QSize(g.columnWidth(), g.rowHeight()), smallerHeader);
    }
    return c;
}

// One cell at `cell` (client coordinates), within `area` (the client area, or the cell
// itself in a picture): its fill, its text, the header's raised edge, the focus rectangle.
void TCalendar::paintCell(QPainter& p, const CellPaint& c, const QRect& cell, const QRect& area, int col, int row,
                          const std::string& text, bool selected) const {
    const QRect shown = cell.intersected(area);
    const QColor background = QColor::fromRgba(selected ? c.colours.highlight : row == 0 ? c.colours.headerFace : c.colours.body);
    if (!shown.isEmpty())
        p.fillRect(shown, background);
    if (!text.empty() && !shown.isEmpty()) {
        month_grid::GridPaintCache& cache = row == 0 ? headerTextCache_ : textCache_;
        const month_grid::GridPaintCache::Text& t = cache.text(text);
        // Placed as the header names are measured when they are chosen.
        const int x = cell.left() + (row == 0 ? month_grid::headerLeft(cache.drawnInk(text), t.width, cell.width())
                                              : month_grid::centredLeft(cell.width(), t.width));
        const int y = cell.top()
                      + (row == 0 ? month_grid::centredTop(cell.height(), c.headerLineHeight)
                                        - (c.headerLifts ? (*c.headerLifts)[std::size_t(col)] : 0)
                                  : month_grid::centredTop(cell.height(), c.lineHeight));
        // Clip only a text that would reach past its cell: a clip costs more than the text.
        const bool clip = !shown.contains(cache.reach(text).translated(x, y));
        if (clip)
            p.setClipRect(shown);
        p.setPen(QColor::fromRgba(selected ? c.colours.highlightText : c.colours.text));
        t.layout.draw(&p, QPointF(x, y));
        if (clip)
            p.setClipping(false);
    }
    if (row == 0)
        drawRaisedEdge(p, shown, QColor::fromRgba(c.colours.edgeDark), QColor::fromRgba(c.colours.edgeLight));
    if (selected && c.focused)
        drawFocusRect(p, shown);
}

// Paints the region in widget coordinates, every pixel drawn. With backdropOnly the body
// cells are painted empty and unselected.
void TCalendar::paintPlain(QPainter& p, const QRegion& region, bool backdropOnly) const {
    const QRect bounds = region.boundingRect();
    if (rect().intersects(bounds) && !clientRect().contains(bounds)) {
        // The platform's sunken client edge, in the active colours like the cells.
        QPalette active = palette();
        active.setCurrentColorGroup(QPalette::Active);
        qt_support::drawSunkenFrame(p, rect(), active);
    }
    if (!geometry_.sized())
        return;
    p.save();
    p.translate(kFrameWidth, kFrameWidth);
    paintGrid(p, region.translated(-kFrameWidth, -kFrameWidth), backdropOnly);
    p.restore();
}

// Paints the client area in client coordinates; region is the area to repaint.
void TCalendar::paintGrid(QPainter& p, const QRegion& region, bool backdropOnly) const {
    using month_grid::GridGeometry;
    const GridGeometry& g = geometry_;
    const QRect client(0, 0, g.clientWidth(), g.clientHeight());
    const CellPaint c = cellPaint(region, !backdropOnly && isActiveControl());
    const QColor body = QColor::fromRgba(c.colours.body);
    const QColor bodyLines = QColor::fromRgba(c.colours.bodyLines());
    auto fill = [&](const QRect& r, const QColor& colour) {
        if (const QRect clipped = r.intersected(client); !clipped.isEmpty())
            p.fillRect(clipped, colour);
    };

    // Grid lines: the header's, then the body's; vertical before horizontal.
    const int lw = GridGeometry::kLineWidth;
    const int cw = g.columnWidth(), rh = g.rowHeight();
    const int gridRight = g.gridRight(), gridBottom = g.gridBottom();
    for (int k = 0; k < GridGeometry::kColumns; ++k)
        fill(QRect(k * g.columnPitch() + cw, 0, lw, g.rowPitch()), kBlack);
    fill(QRect(0, rh, gridRight, lw), kBlack);
    for (int k = 0; k < GridGeometry::kColumns; ++k)
        fill(QRect(k * g.columnPitch() + cw, g.rowPitch(), lw, gridBottom - g.rowPitch()), bodyLines);
    for (int k = 1; k < GridGeometry::kRows; ++k)
        fill(QRect(0, k * g.rowPitch() + rh, gridRight, lw), bodyLines);

    // Cells: the header row, then the body rows, each from left to right. The backdrop
    // has no selection, no focus and no days.
    const month_grid::GridCell selected = backdropOnly ? month_grid::GridCell{-1, -1} : model_.selectedCell();
    for (int row = 0; row < GridGeometry::kRows; ++row) {
        for (int col = 0; col < GridGeometry::kColumns; ++col) {
            const QRect cell = toQRect(g.cellRect(col, row));
            if (region.intersects(cell))
                paintCell(p, c, cell, client, col, row, backdropOnly && row > 0 ? std::string() : model_.cellText(col, row),
                          selected == month_grid::GridCell{col, row});
        }
    }

    // What no cell or line covers: right of the last column's line, below the last row's.
    fill(QRect(gridRight, 0, g.clientWidth() - gridRight, g.clientHeight()), body);
    fill(QRect(0, gridBottom, gridRight, g.clientHeight() - gridBottom), body);
}

// The paint from pictures, where the painter maps the widget one to one onto an image
// and every colour underneath text is opaque. False where it cannot: the plain paint
// then draws the same pixels.
bool TCalendar::paintFromPictures(QPainter& p) const {
    const std::optional<QImage::Format> format = qt_support::pictureFormat(p);
    const month_grid::GridGeometry& g = geometry_;
    const month_grid::GridCell selected = model_.selectedCell();
    // A selected header cell is part of no backdrop; a grid too small for whole cells
    // has no days to copy.
    if (!format || !geometry_.sized() || !colours().opaque() || selected.row == 0 || g.columnWidth() <= 0 || g.rowHeight() <= 0)
        return false;

    textCache_.useFont(font());
    month_grid::GridPaintCache::BackdropLook look{colours(), {}, month_grid::headerFontFor(font()).pixelSize()};
    for (int col = 0; col < month_grid::GridGeometry::kColumns; ++col)
        look.header[std::size_t(col)] = model_.cellText(col, 0);
    const QImage* backdrop = textCache_.backdrops().picture(look, size(), *format, [this](QPainter& bp) {
        paintPlain(bp, QRegion(rect()), true);
    });
    if (!backdrop)
        return false;
    const QSize cell(g.columnWidth(), g.rowHeight());
    const int pitch = g.columnPitch();
    const QImage* days = textCache_.days().picture({colours(), cell},
                                                   QSize(month_grid::GridPaintCache::kMaxDay * pitch, 2 * cell.height()),
                                                   *format, [&](QPainter& dp) {
        const CellPaint c = cellPaint(QRegion(), false);
        for (const bool isSelected : {false, true}) {
            for (int day = 1; day <= month_grid::GridPaintCache::kMaxDay; ++day) {
                const QRect place(QPoint((day - 1) * pitch, isSelected ? cell.height() : 0), cell);
                paintCell(dp, c, place, place, 0, 1, std::to_string(day), isSelected);
                dp.fillRect(QRect(place.right() + 1, place.top(), month_grid::GridGeometry::kLineWidth, cell.height()),
                            QColor::fromRgba(c.colours.bodyLines()));
            }
        }
    });
    if (!days)
        return false;

    qt_support::drawPicture(p, QPoint(0, 0), *backdrop, backdrop->rect());
    const QPoint client(kFrameWidth, kFrameWidth);
    for (int row = 1; row < month_grid::GridGeometry::kRows; ++row) {
        // A week's days run on from one cell to the next: one span of the picture.
        int first = -1, last = -1;
        for (int col = 0; col < month_grid::GridGeometry::kColumns; ++col) {
            if (model_.cellDay(col, row) == 0)
                continue;
            if (first < 0)
                first = col;
            last = col;
        }
        if (first < 0)
            continue;
        const int firstDay = model_.cellDay(first, row);
        const month_grid::CellRect at = g.cellRect(first, row);
        qt_support::drawPicture(p, client + QPoint(at.left, at.top), *days,
                               QRect((firstDay - 1) * pitch, 0, (last - first + 1) * pitch - 1, cell.height()));
    }
    if (const int day = model_.cellDay(selected.col, selected.row); day > 0) {
        const month_grid::CellRect at = g.cellRect(selected.col, selected.row);
        qt_support::drawPicture(p, client + QPoint(at.left, at.top), *days,
                               QRect((day - 1) * pitch, cell.height(), cell.width(), cell.height()));
    } else {
        // A selected blank cell: the cell painted as the plain paint does.
        p.save();
        p.translate(client);
        paintCell(p, cellPaint(QRegion(), false), toQRect(g.cellRect(selected.col, selected.row)),
                  QRect(0, 0, g.clientWidth(), g.clientHeight()), selected.col, selected.row, std::string(), true);
        p.restore();
    }
    if (isActiveControl())
        drawFocusRect(p, cellRect(selected).intersected(clientRect()));
    return true;
}
