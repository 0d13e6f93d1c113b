// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a paste puts into the year field.
#include <QString>

namespace year_field {

// The clipboard text's first line, cut to at most room UTF-16 units at a character
// (grapheme) boundary, so that no character is ever split.
QString pastedText(const QString& clipboard, qsizetype room);

}  // namespace year_field
