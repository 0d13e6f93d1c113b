// SPDX-License-Identifier: GPL-3.0-or-later
// The year field's edit box: the QLineEdit that shows and edits the text, driven by the field.
#include "year_field/year_edit_box.hpp"

#include <QKeyEvent>

#include "foundation/error_report.hpp"
#include "year_field/tspinedit.hpp"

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
