// SPDX-License-Identifier: GPL-3.0-or-later
// The window's font as the application's default font: Qt lays out a line edit's text in
// the default font before the edit takes its window's, so with the platform's there
// that first layout alone would load a second face and search its fallbacks.
#include "app/application_font.hpp"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <array>

namespace app {

void useWindowFontAsApplicationFont(const QFont& windowFont) {
    if (QApplication::font() == windowFont || !QApplication::allWidgets().isEmpty())
        return;
    // Qt's windows the program may show, the error box and the edit menu, keep the font
    // the platform gives them now: a font of their class where it gives one, else its
    // default. The fonts the platform gives other classes stay as they are.
    for (const char* className : std::array{"QMessageBox", "QMenu"})
        QApplication::setFont(QApplication::font(className), className);
    // Only the default changes: QGuiApplication's setter leaves the class fonts alone.
    QGuiApplication::setFont(windowFont);
}

}  // namespace app
