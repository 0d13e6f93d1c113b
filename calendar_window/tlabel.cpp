// TLabel: a caption that sizes itself to its text once the window has loaded.
#include "calendar_window/tlabel.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    setForegroundRole(QPalette::Text);
    layout_.setTextFormat(Qt::PlainText);
    layout_.setPerformanceHint(QStaticText::AggressiveCaching);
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

void TLabel::autoSize() {
    loaded_ = true;
    const QFontMetrics fm(font());
    resize(fm.horizontalAdvance(text()), fm.height());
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
        || shown.contains(u'&') || shown.contains(u'\n') || shown.isRightToLeft() || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    if (layout_.text() != shown)
        layout_.setText(shown);
    QPainter p(this);
    // palette() is in the colour group the style paints with: active, inactive or disabled.
    p.setPen(QPen(palette().brush(foregroundRole()), p.pen().widthF()));
    p.drawStaticText(contentsRect().topLeft(), layout_);
}
