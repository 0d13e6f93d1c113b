// SPDX-License-Identifier: GPL-3.0-or-later
// TLabel: a caption that sizes itself to its text once the window has loaded.
#include "calendar_window/tlabel.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "calendar_window/client_area.hpp"
#include "qt_support/one_line_layout.hpp"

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
        qt_support::layOutOneLine(layout_, shown, font());
    return layout_;
}

void TLabel::autoSize() {
    loaded_ = true;
    resize(qt_support::roundedAdvance(laidOut()), QFontMetrics(font()).height());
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
    // palette() is in the colour group the style paints with: active, inactive or
    // disabled. The pen is the ink at the painter's own pen width, as QLabel's.
    const QPen pen(palette().brush(foregroundRole()), p.pen().widthF());
    auto draw = [&](QPainter& q) {
        q.setPen(pen);
        layout_.draw(&q, contentsRect().topLeft());
    };
    // Where the label stands on one plain colour, the caption and that colour behind it
    // are a picture drawn again: the window repaints its thirteen captions whenever it is
    // exposed, and their glyphs were the most of such a paint.
    const std::optional<QColor> behind = plainBackground();
    if (behind && pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern) {
        const Look look{layout_.text(), font(), pen.color().rgba(), behind->rgba()};
        if (qt_support::drawKept(picture_, p, look, size(), [&](QPainter& q) {
                q.fillRect(rect(), *behind);
                draw(q);
            }))
            return;
    }
    draw(p);
}

// The one colour behind the label: its parent's own plain fill, where no sibling lies
// beneath the label.
std::optional<QColor> TLabel::plainBackground() const {
    const auto* area = qobject_cast<const calendar_window::ClientArea*>(parentWidget());
    if (!area)
        return std::nullopt;
    for (const QObject* child : area->children()) {
        if (child == this)
            break;   // later siblings lie above
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling && !sibling->isHidden() && sibling->geometry().intersects(geometry()))
            return std::nullopt;
    }
    return area->plainFill();
}
