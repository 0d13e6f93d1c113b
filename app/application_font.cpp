// The window's font as the application's font: Qt lays out a line edit's text in the
// application's font before the edit takes its window's, so with the platform's font
// there that first layout alone would load a second face and search its fallbacks.
#include "app/application_font.hpp"

#include <QApplication>
#include <QFont>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace app {
namespace {

// The classes a platform theme can give fonts of their own (Qt's widget font hash).
constexpr std::array<const char*, 20> kThemedClasses = {
    "QMenu", "QMenuBar", "QMenuItem", "QMessageBox", "QLabel", "QTipLabel", "QStatusBar",
    "QMdiSubWindowTitleBar", "QDockWidgetTitle", "QPushButton", "QCheckBox", "QRadioButton",
    "QToolButton", "QAbstractItemView", "QListView", "QHeaderView", "QComboMenuItem",
    "QComboLineEdit", "QSmallFont", "QMiniFont"};

// Qt's own windows the program may show: the error box, the edit menu, tool tips. They
// keep the platform's default font even where it gives their class none of its own.
bool isQtWindow(std::string_view className) {
    return className == "QMessageBox" || className == "QMenu" || className == "QTipLabel";
}

}  // namespace

void useWindowFontAsApplicationFont(const QFont& windowFont) {
    if (QApplication::font() == windowFont || !QApplication::allWidgets().isEmpty())
        return;
    // Setting the default drops every class's own font: those the platform gave are
    // kept, and Qt's windows keep the platform's default.
    const QFont platformDefault = QApplication::font();
    std::vector<std::pair<const char*, QFont>> kept;
    for (const char* className : kThemedClasses)
        if (const QFont font = QApplication::font(className); font != platformDefault || isQtWindow(className))
            kept.emplace_back(className, font);
    QApplication::setFont(windowFont);
    for (const auto& [className, font] : kept)
        QApplication::setFont(font, className);
}

}  // namespace app
