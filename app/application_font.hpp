// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's font as the application's font, with Qt's own windows kept in the
// platform's fonts.
class QFont;

namespace app {

// Makes windowFont the application's default font while no widget exists yet; the
// error box and the edit menu keep the fonts the platform gives them, and so does every
// class the platform gives a font of its own. Does nothing once
// widgets exist (they would have to be told, and Qt's font inheritance does not survive
// that reliably) or when the font is already the application's.
void useWindowFontAsApplicationFont(const QFont& windowFont);

}  // namespace app
