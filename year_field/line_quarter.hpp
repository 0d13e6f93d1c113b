// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quarter of the shorter line, the field's or the system font's, for the field's
// minimum height.
class QFont;

namespace year_field {

// min(fieldLine, systemFont's line height) / 4, where a line is ascent plus descent.
// The system font's face is loaded only when its size leaves the answer open: a line is
// never shorter than its font's pixel size. dpi sizes a font given in points (Qt's font
// density); 0 when unknown.
int shorterLineQuarter(int fieldLine, const QFont& systemFont, int dpi);

}  // namespace year_field
