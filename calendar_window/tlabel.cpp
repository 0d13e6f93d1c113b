// TLabel: a caption that sizes itself to its text once the window has loaded.
#include "calendar_window/tlabel.hpp"

#include <QEvent>
#include <QFontMetrics>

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
