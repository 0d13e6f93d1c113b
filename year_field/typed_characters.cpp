// SPDX-License-Identifier: GPL-3.0-or-later
// The characters a key press types, and which of them the year field accepts.
#include "year_field/typed_characters.hpp"

#include <QKeyEvent>
#include <QLocale>

namespace year_field {

QString typedCharacters(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Delete)
        return {};
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        const char16_t u = text.at(0).unicode();
        if ((u >= u'@' && u <= u'_') || (u >= u'a' && u <= u'z'))
            return QString(QChar(char16_t(u & 0x1f)));
        if (u < 32 || u == 127)
            return text.left(1);
        return {};
    }
    return text;
}

QChar decimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.isEmpty() ? QChar(u'.') : separator.at(0);
}

bool acceptsTypedCharacter(QChar c, bool editorEnabled, QChar separator) {
    const char16_t u = c.unicode();
    if (u == 13)
        return false;
    if (u < 32)
        return editorEnabled || u != 8;
    if (!editorEnabled)
        return false;
    return (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || c == separator;
}

}  // namespace year_field
