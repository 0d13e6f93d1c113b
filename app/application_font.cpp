// The window's font as the application's font: Qt lays out a line edit's text in the
// application's font before the edit takes its window's, so with the platform's font
// there that first layout alone would load a second face and search its fallbacks.
#include "app/application_font.hpp"

#include <QApplication>
#include <QFont>
#include <array>
#include <utility>

namespace app {

void useWindowFontAsApplicationFont(const QFont& windowFont) {
    if (QApplication::font() == windowFont || !QApplication::allWidgets().isEmpty())
        return;
    // Qt's own windows: what the platform gives them now (a font of their class, else
    // its default), kept as fonts of their class. Setting the default drops the classes'.
    constexpr std::array<const char*, 3> kQtWindows = {"QMessageBox", "QMenu", "QTipLabel"};
    std::array<std::pair<const char*, QFont>, kQtWindows.size()> kept;
    for (std::size_t i = 0; i < kQtWindows.size(); ++i)
        kept[i] = {kQtWindows[i], QApplication::font(kQtWindows[i])};
    QApplication::setFont(windowFont);
    for (const auto& [className, font] : kept)
        QApplication::setFont(font, className);
}

}  // namespace app
