// SPDX-License-Identifier: GPL-3.0-or-later
// The year field's edit box: the QLineEdit that shows and edits the text, driven by the field.
#include "year_field/year_edit_box.hpp"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "foundation/error_report.hpp"
#include "year_field/tspinedit.hpp"

namespace year_field {

YearEditBox::YearEditBox(TSpinEdit* field) : QLineEdit(field), field_(field) {
    // The border, the text area and the frame around the pair are drawn by the field.
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every character must pass the field's key filter: no drops. (Input methods ask
    // the focus widget, which is always the field, and the field takes none.)
    setAcceptDrops(false);
    // A press on the box focuses the field, which hands its focus events back.
    setFocusProxy(field);
}

void YearEditBox::keyPressEvent(QKeyEvent* event) {
    field_->keyPressEvent(event);
}

void YearEditBox::mouseReleaseEvent(QMouseEvent* event) {
    if (field_->middleButtonPaste(event))
        return;
    foundation::guarded([&] { QLineEdit::mouseReleaseEvent(event); });
}

void YearEditBox::contextMenuEvent(QContextMenuEvent* event) {
    field_->showContextMenu(event);
}

void YearEditBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        field_->editBoxReadOnlyChanged();
}

QPoint YearEditBox::textOrigin() const {
    // QLineEdit places its line itself (its contents rectangle, text margins and a
    // margin of its own) and tells where through the caret's rectangle, which spans the
    // line's height and is centred on the caret, a bar of the style's caret width at
    // the left edge of the character after it. The caret is wherever the user left it,
    // and the characters before it are whole advances of the box's font; where the text
    // is scrolled, the line's left end lies left of the box.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const QRect caret = cursorRect();
    // The centre of a rectangle of even width lies between two pixels: the caret bar
    // starts at the right one of them, or (caretWidth - 1) / 2 further left for a wider bar.
    const int caretLeft = caret.left() + (caret.width() - caretWidth + 1) / 2;
    return {caretLeft - fontMetrics().horizontalAdvance(text().left(cursorPosition())), caret.top()};
}

}  // namespace year_field
