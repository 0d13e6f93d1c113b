// SPDX-License-Identifier: GPL-3.0-or-later
// How a month grid paints: the sunken frame around the client area, grid lines, then
// the cells (fill, text, header edge, focus rectangle), then what no cell covers. Every
// line, fill and edge is a pixel-exact fillRect; only text is antialiased.
// Where it paints into an image pixel for pixel (the backing store, grab, render), the
// same pixels come from caches: the grid's static part as one image per look, then the
// day cells from an array of painted cells, copied straight into the image.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "foundation/error_report.hpp"
#include "month_grid/header_text_layout.hpp"
#include "month_grid/locale_day_names.hpp"
#include "month_grid/tcalendar.hpp"
#include "qt_support/image_target.hpp"
#include "qt_support/pixel_copy.hpp"
#include "qt_support/win_bevels.hpp"

namespace {

constexpr QColor kBlack(0, 0, 0);
constexpr QColor kSilver(192, 192, 192);
constexpr QColor kGray(128, 128, 128);

QRect toQRect(const cal::CellRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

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

// The cached paint's colours, looked up once per palette: palette() works out whether
// the window is active on every call, and twelve grids repaint on every year change.
const std::array<QRgb, 9>& TCalendar::activeColours() const {
    if (!activeColours_) {
        const QPalette& pal = palette();
        auto colour = [&](QPalette::ColorRole role) { return pal.color(QPalette::Active, role).rgba(); };
        activeColours_ = {colour(QPalette::Base), colour(QPalette::Button), colour(QPalette::Text),
                          colour(QPalette::Dark), colour(QPalette::Light), colour(QPalette::Shadow),
                          colour(QPalette::Midlight), colour(QPalette::Highlight), colour(QPalette::HighlightedText)};
    }
    return *activeColours_;
}

bool TCalendar::coversItsRect() const {
    if (!geometry_.sized())
        return false;
    // Text is drawn onto its cell's own fill: only the two text colours may be translucent.
    const std::array<QRgb, 9>& colours = activeColours();
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (i != 2 && i != 8 && qAlpha(colours[i]) != 255)
            return false;
    return true;
}

void TCalendar::paintEvent(QPaintEvent* event) {
    foundation::guarded([&] {
        QPainter p(this);
        if (paintCaches_ && paintFromCaches(p, event->region()))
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

// Paints the region in widget coordinates, every pixel drawn. With backdropOnly the body
// cells are painted empty and unselected.
void TCalendar::paintPlain(QPainter& p, const QRegion& region, bool backdropOnly) const {
    const QRect bounds = region.boundingRect();
    if (rect().intersects(bounds) && !clientRect().contains(bounds)) {
        // The platform's sunken client edge, in the active colours like the cells.
        QPalette active = palette();
        active.setCurrentColorGroup(QPalette::Active);
        drawSunkenFrame(p, rect(), active);
    }
    if (!geometry_.sized())
        return;
    p.save();
    p.translate(kFrameWidth, kFrameWidth);
    paintGrid(p, region.translated(-kFrameWidth, -kFrameWidth), backdropOnly);
    p.restore();
}

// The cached paint, where the painter maps the widget one to one onto an image it may
// write into and every colour underneath text is opaque. False where it cannot.
// The pieces are copied into the image directly: drawing each through the painter
// (QPainter::drawImage in Source mode, same pictures) pays the painter's set-up per
// call, on every year change.
bool TCalendar::paintFromCaches(QPainter& p, const QRegion& region) const {
    // The pictures are copied over whatever is below: only where they hide it.
    if (!coversItsRect())
        return false;
    const std::optional<ImageTarget> placed = imageTarget(p, region, size());
    if (!placed)
        return false;
    QImage& target = *placed->image;
    const QPoint offset = placed->offset;
    const cal::GridCell selected = model_.selectedCell();
    if (selected.row == 0)
        return false;   // a selected header cell is not part of any backdrop

    const CellTextCache::BackdropLook look{size(), target.format(), activeColours(), {},
                                          cal::headerFontFor(font()).pixelSize()};
    CellTextCache::BackdropLook key = look;
    for (int col = 0; col < cal::GridGeometry::kColumns; ++col)
        key.header[std::size_t(col)] = model_.cellText(col, 0);

    if (placed->area.empty())
        return true;
    const QRect client = clientRect();

    textCache_.useFont(font());
    CellTextCache::Backdrop& backdrop = textCache_.backdrop(key, [this](QImage& image) {
        QPainter bp(&image);
        paintPlain(bp, QRegion(rect()), true);
    });
    PixelCanvas canvas(target, placed->area);
    canvas.copy(offset.x(), offset.y(), backdrop.image, rect());

    const int lineHeight = fontMetrics().height();
    const cal::GridGeometry& g = geometry_;
    CellTextCache::DayCells& days = textCache_.dayCells(
        {QSize(g.columnWidth(), g.rowHeight()), lineHeight, look.colours[2], look.colours[0], look.colours[8],
         look.colours[7], target.format()});
    // The days of a row run on from one cell to the next: where the backdrop has the
    // same line after every body cell, a row's days are one span of the day sheet (one
    // copy instead of seven), and the selected cell goes on top. Every cell lies inside
    // the client area.
    const QImage* sheet = nullptr;
    if (!backdrop.bodyLine)
        backdrop.bodyLine = bodyLineOf(backdrop.image);
    if (!backdrop.bodyLine->isNull()) {
        sheet = &textCache_.daySheet(days, *backdrop.bodyLine);
        backdrop.bodyLine = days.sheetLine;   // the same pixels, now known at a glance
    }
    auto copyCell = [&](int col, int row, int day, bool isSelected) {
        const cal::CellRect cell = g.cellRect(col, row);
        canvas.copy(offset.x() + kFrameWidth + cell.left, offset.y() + kFrameWidth + cell.top,
                    textCache_.dayCell(days, day, isSelected), QRect(0, 0, cell.width(), cell.height()));
    };
    for (int row = 1; row < cal::GridGeometry::kRows; ++row) {
        std::array<int, cal::GridGeometry::kColumns> day{};
        int first = -1, last = -1;
        bool runsOn = true;
        for (int col = 0; col < cal::GridGeometry::kColumns; ++col) {
            day[std::size_t(col)] = model_.cellDay(col, row);
            if (day[std::size_t(col)] == 0)
                continue;
            if (first >= 0)
                runsOn = runsOn && last == col - 1 && day[std::size_t(col)] == day[std::size_t(last)] + 1;
            else
                first = col;
            last = col;
        }
        if (sheet && first >= 0 && runsOn) {
            const cal::CellRect cell = g.cellRect(first, row);
            canvas.copy(offset.x() + kFrameWidth + cell.left, offset.y() + kFrameWidth + cell.top, *sheet,
                        QRect((day[std::size_t(first)] - 1) * g.columnPitch(), 0,
                              (last - first + 1) * g.columnPitch() - 1, cell.height()));
            if (selected.row == row)
                copyCell(selected.col, row, day[std::size_t(selected.col)], true);
            continue;
        }
        for (int col = 0; col < cal::GridGeometry::kColumns; ++col) {
            const bool isSelected = selected == cal::GridCell{col, row};
            if (day[std::size_t(col)] != 0 || isSelected)   // else the backdrop's empty cell
                copyCell(col, row, day[std::size_t(col)], isSelected);
        }
    }
    if (isActiveControl()) {
        p.setClipRegion(region);
        drawFocusRect(p, cellRect(selected).intersected(client));
        p.setClipping(false);
    }
    return true;
}

// The line after every body cell but the last of its row, where the backdrop has the
// same pixels there after each of them; a null image where it has not.
QImage TCalendar::bodyLineOf(const QImage& backdrop) const {
    const cal::GridGeometry& g = geometry_;
    const cal::CellRect first = g.cellRect(0, 1);
    const cal::CellRect last = g.cellRect(cal::GridGeometry::kColumns - 2, cal::GridGeometry::kRows - 1);
    bool alike = g.columnPitch() > 0 && backdrop.depth() == 32
                 && backdrop.rect().contains(QRect(QPoint(kFrameWidth + first.right, kFrameWidth + first.top),
                                                   QPoint(kFrameWidth + last.right, kFrameWidth + last.bottom - 1)));
    auto at = [&](int x, int y) { return reinterpret_cast<const QRgb*>(backdrop.constScanLine(kFrameWidth + y))[kFrameWidth + x]; };
    for (int row = 1; alike && row < cal::GridGeometry::kRows; ++row) {
        for (int col = 0; alike && col < cal::GridGeometry::kColumns - 1; ++col) {
            const cal::CellRect cell = g.cellRect(col, row);
            for (int y = 0; alike && y < cell.height(); ++y)
                alike = at(cell.right, cell.top + y) == at(first.right, first.top + y);
        }
    }
    return alike ? backdrop.copy(kFrameWidth + first.right, kFrameWidth + first.top, 1, first.height()) : QImage();
}

// Paints the client area in client coordinates; region is the area to repaint.
void TCalendar::paintGrid(QPainter& p, const QRegion& region, bool backdropOnly) const {
    using cal::GridGeometry;
    const GridGeometry& g = geometry_;
    const QPalette& pal = palette();
    const QColor body = pal.color(QPalette::Active, QPalette::Base);
    const QColor headerFace = pal.color(QPalette::Active, QPalette::Button);
    const QColor text = pal.color(QPalette::Active, QPalette::Text);
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = pal.color(QPalette::Active, QPalette::HighlightedText);
    const QColor bodyLines = body.rgb() == kSilver.rgb() ? kGray : kSilver;
    const QRect client(0, 0, g.clientWidth(), g.clientHeight());
    auto fill = [&](const QRect& r, const QColor& c) {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        const QRect clipped = r.intersected(client);
        if (!clipped.isEmpty())
            p.fillRect(clipped, c);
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

    // Cells: the header row, then the body rows, each from left to right.
    // The backdrop has no selection, no focus and no days.
    const cal::GridCell selected = backdropOnly ? cal::GridCell{-1, -1} : model_.selectedCell();
    const bool focused = !backdropOnly && isActiveControl();
    const int lineHeight = fontMetrics().height();
    textCache_.useFont(font());
    // Names too wide for the cells in the grid's font may be drawn smaller.
    const QFont headerFont = cal::headerFontFor(font());
    const bool smallerHeader = !(headerFont == font());
    headerTextCache_.useFont(headerFont);
    const int headerLineHeight = smallerHeader ? QFontMetrics(headerFont).height() : lineHeight;
    p.setFont(headerFont);
    // The header's names sit a little higher where that keeps them off the shadow line.
    const std::vector<int>* headerLifts = nullptr;
    if (region.intersects(QRect(0, 0, g.gridRight(), rh))) {
        std::vector<std::string> names;
        for (int col = 0; col < GridGeometry::kColumns; ++col)
            names.push_back(model_.cellText(col, 0));
        headerLifts = &headerTextCache_.headerLifts(names, QSize(cw, rh), smallerHeader);
    }
    for (int row = 0; row < GridGeometry::kRows; ++row) {
        if (row == 1 && smallerHeader)
            p.setFont(font());
        CellTextCache& cache = row == 0 ? headerTextCache_ : textCache_;
        for (int col = 0; col < GridGeometry::kColumns; ++col) {
            const QRect cell = toQRect(g.cellRect(col, row));
            if (!region.intersects(cell))
                continue;
            const bool isSelected = selected == cal::GridCell{col, row};
            const QColor background = isSelected ? highlight : row == 0 ? headerFace : body;
            const QColor ink = isSelected ? highlightText : text;
            const std::string cellText = backdropOnly && row > 0 ? std::string() : model_.cellText(col, row);
            const QRect area = cell.intersected(client);
            if (cellText.empty()) {
                fill(cell, background);
            } else {
                const CellTextCache::Entry& t = cache.get(cellText);
                // Placed as the header names are measured when they are chosen.
                const int x = cell.left() + (row == 0 ? header_text::headerLeft(cache.drawnInk(cellText), t.width, cell.width())
                                                      : header_text::centredLeft(cell.width(), t.width));
                const int y = cell.top()
                              + (row == 0 ? header_text::centredTop(cell.height(), headerLineHeight)
                                                - (headerLifts ? (*headerLifts)[std::size_t(col)] : 0)
                                          : header_text::centredTop(cell.height(), lineHeight));
                if (!area.isEmpty()) {
                    fill(cell, background);
                    // Clip only a text that would reach past its cell: a clip costs
                    // more than the text itself.
                    const bool clip = !area.contains(cache.reach(cellText).translated(x, y));
                    if (clip)
                        p.setClipRect(area);
                    p.setPen(ink);
                    t.text.draw(&p, QPointF(x, y));
                    if (clip)
                        p.setClipping(false);
                }
            }
            if (row == 0)
                drawRaisedEdge(p, cell.intersected(client), pal.color(QPalette::Active, QPalette::Dark),
                               pal.color(QPalette::Active, QPalette::Light));
            if (isSelected && focused)
                drawFocusRect(p, cell.intersected(client));
        }
    }

    // What no cell or line covers: right of the last column's line, below the last row's.
    fill(QRect(gridRight, 0, g.clientWidth() - gridRight, g.clientHeight()), body);
    fill(QRect(0, gridBottom, gridRight, g.clientHeight() - gridBottom), body);
}
