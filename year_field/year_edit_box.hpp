// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year field's edit box: a frameless QLineEdit over the field's text area. It never
// holds the focus (the field keeps it and hands over its key and focus events), and
// what reaches the box directly, a key, a middle-button paste or its context menu,
// passes the field's rules first.
#include <QLineEdit>

class TSpinEdit;

namespace year_field {

class YearEditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit YearEditBox(TSpinEdit* field);

    // QLineEdit's maxLength while no limit is set on the box: the field's own limit
    // lives in the field, since QLineEdit's would also cut the text a Value write puts in.
    static constexpr int kNoLimit = 32767;

    // Handles an event the field hands over as if it had been sent to the box.
    bool handOver(QEvent* event) { return QLineEdit::event(event); }
    // QLineEdit's own editing keys, once the field's rules have let the key through.
    void editKey(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

    // Where the box draws its text, in its own coordinates: the left end of the line
    // (where the caret stands before the first character) and the line's top.
    QPoint textOrigin() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TSpinEdit* field_;
};

}  // namespace year_field
