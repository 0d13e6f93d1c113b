// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which characters a key press types into the year field, and which of them the
// field accepts.
#include <QChar>
#include <QString>

class QKeyEvent;

namespace year_field {

// The characters the key types: none for keys that only move or edit (Delete among
// them); Ctrl with a letter types that letter's control character, Ctrl with any
// other printable key types nothing.
QString typedCharacters(const QKeyEvent& event);

// The locale's decimal separator, "." when it gives none.
QChar decimalSeparator();

// Digits, "+", "-", the decimal separator and control characters except Enter;
// without the editor, only the control characters other than Backspace.
bool acceptsTypedCharacter(QChar c, bool editorEnabled, QChar separator);

}  // namespace year_field
