// SPDX-License-Identifier: GPL-3.0-or-later
// TLabel: a caption that sizes itself to its text once the window has loaded.
#include "calendar_window/tlabel.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>

#include "qt_support/image_target.hpp"
#include "qt_support/one_line_layout.hpp"
#include "qt_support/pixel_copy.hpp"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    setForegroundRole(QPalette::Text);
}

QString TLabel::displayText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;   // "&x" shows x, "&&" shows "&"
        shown += caption[i];
    }
    return shown;
}

void TLabel::setCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    setText(displayText(caption));
    if (loaded_)
        autoSize();
}

// The shown text as QLabel lays out one line of plain text, in the label's font.
const QTextLayout& TLabel::laidOut() {
    const QString shown = text();
    if (layout_.text() != shown || layout_.font() != font() || layout_.lineCount() != 1)
        layOutOneLine(layout_, shown, font());
    return layout_;
}

void TLabel::autoSize() {
    loaded_ = true;
    resize(roundedAdvance(laidOut()), QFontMetrics(font()).height());
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && loaded_)
        autoSize();
}

// The pixels of QLabel's own paint of a single line of plain text at the top left (the
// style's item text in the foreground colour), without laying the text out again on
// every paint. Anything else (disabled, a mnemonic, right to left, a frame, another
// alignment) is QLabel's.
void TLabel::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    if (shown.isEmpty() || !isEnabled() || frameShape() != QFrame::NoFrame || layoutDirection() != Qt::LeftToRight
        || alignment() != (Qt::AlignLeft | Qt::AlignTop) || margin() != 0 || indent() > 0
        || shown.contains(u'&') || shown.contains(u'\n') || shown.isRightToLeft()) {
        QLabel::paintEvent(event);
        return;
    }
    // (A label with text has no picture: setting either clears the other.)
    laidOut();   // shaped again only where the text or font has changed
    QPainter p(this);
    // palette() is in the colour group the style paints with: active, inactive or disabled.
    const QBrush& ink = palette().brush(foregroundRole());
    if (paintFromCache(p, event->region(), ink))
        return;
    drawCaption(p, inkPen(p, ink));
}

// The pen QLabel's text is drawn with: the ink at the painter's own pen width.
QPen TLabel::inkPen(const QPainter& p, const QBrush& ink) { return QPen(ink, p.pen().widthF()); }

// The laid-out caption at the contents' top left, in pen: every paint of it, plain or
// kept, draws it so.
void TLabel::drawCaption(QPainter& p, const QPen& pen) const {
    p.setPen(pen);
    layout_.draw(&p, contentsRect().topLeft());
}

// Where the painter maps the label one to one onto an image it may write into, and the
// label's whole rectangle there is one opaque colour (the window behind it), the caption
// is the pixels it had the last time it was drawn over that colour, and they are copied:
// the window repaints its thirteen captions on every year change, and drawing their
// glyphs was a quarter of the change's cost. The pixels were drawn by the same painter
// calls (drawCaption) into an image of the same format filled with that colour, at the
// same whole-pixel place. False where that cannot be known.
bool TLabel::paintFromCache(QPainter& p, const QRegion& region, const QBrush& ink) {
    if (ink.style() != Qt::SolidPattern)
        return false;
    const std::optional<ImageTarget> target = imageTarget(p, region, size());
    if (!target || target->image->depth() != 32)
        return false;
    const QImage& image = *target->image;
    const QRect placed(target->offset, size());
    if (placed.isEmpty() || !image.rect().contains(placed))
        return false;
    // The colour behind the label, the same over its whole rectangle: the first row is
    // that colour throughout, and every other row is the first one.
    const auto* first = reinterpret_cast<const QRgb*>(image.constScanLine(placed.top())) + placed.left();
    const QRgb background = first[0];
    if (qAlpha(background) != 255 || !std::all_of(first, first + placed.width(), [&](QRgb c) { return c == background; }))
        return false;
    const std::size_t rowBytes = std::size_t(placed.width()) * sizeof(QRgb);
    for (int y = placed.top() + 1; y <= placed.bottom(); ++y)
        if (std::memcmp(reinterpret_cast<const QRgb*>(image.constScanLine(y)) + placed.left(), first, rowBytes) != 0)
            return false;
    const QRgb penColour = ink.color().rgba();
    if (painted_.pixels.size() != size() || painted_.pixels.format() != image.format()
        || painted_.background != background || painted_.pen != penColour || painted_.text != layout_.text()
        || painted_.font != font()) {
        if (std::any_of(target->area.begin(), target->area.end(), [&](const QRect& r) { return r.contains(placed); })) {
            // The whole label is painted now, over that colour: the caption is drawn in
            // place and its pixels kept from there, with no painter and image of its own.
            drawCaption(p, inkPen(p, ink));
            painted_ = {image.copy(placed), background, penColour, layout_.text(), font()};
            return true;
        }
        const QImage pixels = paintedPicture(size(), image.format(), [&](QImage& pixels) {
            pixels.fill(background);
            QPainter cp(&pixels);
            drawCaption(cp, inkPen(p, ink));
        });
        painted_ = {pixels, background, penColour, layout_.text(), font()};
    }
    copyWidgetPicture(*target, painted_.pixels);
    return true;
}
