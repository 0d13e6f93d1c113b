// How a month grid paints: grid lines, then the cells (fill, text, header edge, focus
// rectangle), then what no cell covers, and the sunken frame around the client area.
// Every line, fill and edge is a pixel-exact fillRect; only text is antialiased.
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "foundation/error_report.hpp"
#include "month_grid/header_text_layout.hpp"
#include "month_grid/tcalendar.hpp"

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

void TCalendar::paintEvent(QPaintEvent* event) {
    foundation::guarded([&] {
        QPainter p(this);
        const QRect frame = rect();
        if (frame.intersects(event->rect()) && !clientRect().contains(event->rect())) {
            // The platform's sunken client edge, in the active colours like the cells.
            QPalette active = palette();
            active.setCurrentColorGroup(QPalette::Active);
            qDrawWinPanel(&p, frame, active, true);
        }
        if (!geometry_.sized())
            return;
        p.translate(kFrameWidth, kFrameWidth);
        paintGrid(p, event->region().translated(-kFrameWidth, -kFrameWidth));
    });
}

// Paints the client area in client coordinates; region is the area to repaint.
void TCalendar::paintGrid(QPainter& p, const QRegion& region) const {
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
    const cal::GridCell selected = model_.selectedCell();
    const bool focused = isActiveControl();
    const int lineHeight = fontMetrics().height();
    textCache_.useFont(font());
    p.setFont(font());
    // Painted cells can be copied where the painter maps pixels one to one; they are
    // painted in the format of the image underneath, so text looks exactly the same.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const bool copyCells = target && target->devType() == QInternal::Image && target->devicePixelRatio() == 1.0
                           && p.deviceTransform().type() <= QTransform::TxTranslate;
    const QImage::Format format = copyCells ? static_cast<const QImage*>(target)->format() : QImage::Format_Invalid;
    // The header's names sit a little higher where that keeps them off the shadow line.
    int headerLift = 0;
    if (region.intersects(QRect(0, 0, g.gridRight(), rh))) {
        std::vector<std::string> names;
        for (int col = 0; col < GridGeometry::kColumns; ++col)
            names.push_back(model_.cellText(col, 0));
        headerLift = textCache_.headerLift(names, QSize(cw, rh));
    }
    for (int row = 0; row < GridGeometry::kRows; ++row) {
        for (int col = 0; col < GridGeometry::kColumns; ++col) {
            const QRect cell = toQRect(g.cellRect(col, row));
            if (!region.intersects(cell))
                continue;
            const bool isSelected = selected == cal::GridCell{col, row};
            const QColor background = isSelected ? highlight : row == 0 ? headerFace : body;
            const QColor ink = isSelected ? highlightText : text;
            const std::string cellText = model_.cellText(col, row);
            const QRect area = cell.intersected(client);
            if (cellText.empty()) {
                fill(cell, background);
            } else {
                const CellTextCache::Entry& t = textCache_.get(cellText);
                // Placed as the header names are measured when they are chosen.
                const int x = cell.left() + (row == 0 ? header_text::headerLeft(textCache_.drawnInk(cellText), t.width, cell.width())
                                                      : header_text::centredLeft(cell.width(), t.width));
                const int y = cell.top() + header_text::centredTop(cell.height(), lineHeight) - (row == 0 ? headerLift : 0);
                if (area.isEmpty()) {
                    // Wholly outside the client area: nothing to paint.
                } else if (copyCells && background.alpha() == 255) {
                    // The same pixels as a fill and the clipped text, drawn once per look.
                    const QImage& image = textCache_.cellImage(
                        {cellText, cell.size(), QPoint(x, y) - cell.topLeft(), ink.rgba(), background.rgba(), format});
                    p.setCompositionMode(QPainter::CompositionMode_Source);
                    p.drawImage(area.topLeft(), image, area.translated(-cell.topLeft()));
                    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                } else {
                    fill(cell, background);
                    // Clip only a text that would reach past its cell: a clip costs
                    // more than the text itself.
                    const bool clip = !area.contains(t.ink.translated(x, y));
                    if (clip)
                        p.setClipRect(area);
                    p.setPen(ink);
                    p.drawStaticText(QPoint(x, y), t.text);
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
