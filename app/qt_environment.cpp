// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes the environment Qt reads before the QApplication exists.
#include "app/qt_environment.hpp"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <sys/stat.h>
#include <unistd.h>

#include "calendar_window/text_scaling.hpp"

namespace app {

void neutraliseQtScaling() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Each of these changes device pixels even with high-density scaling off. The
    // older names are removed too, for Qt versions that still read them.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI",
                             "QT_DPI_ADJUSTMENT_POLICY", "QT_DEVICE_PIXEL_RATIO",
                             "QT_WIDGETS_HIGHDPI_DOWNSCALE"})
        qunsetenv(name);
    // QT_FONT_DPI sets the density Qt's style scales its sizes by as well as fonts: far
    // beyond the range the text-height rule takes, the scroll bars alone made the window
    // tens of thousands of pixels large. It is held within the same range.
    bool isNumber = false;
    const int fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &isNumber);
    if (isNumber && fontDpi > 0 && calendar_window::usableDensity(fontDpi) != fontDpi)
        qputenv("QT_FONT_DPI", QByteArray::number(calendar_window::usableDensity(fontDpi)));
}

namespace {
// The user's bus where libdbus looks for it when no address is given.
bool userBusExists() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return false;
    struct stat st {};
    const QByteArray path = runtimeDir + "/bus";
    return ::stat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}
}  // namespace

void keepToExistingSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || userBusExists())
        return;
    // A transport libdbus does not know: connecting fails at once, silently.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

namespace {
QByteArray standInDirectory() {
    return "/proc/" + QByteArray::number(::getpid()) + "/fd";
}
}  // namespace

void standInForMissingRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    qputenv("XDG_RUNTIME_DIR", standInDirectory());
    qputenv("TMPDIR", standInDirectory());
}

bool isAboutRuntimeDirectoryStandIn(const QString& message) {
    return message.contains(QString::fromLatin1(standInDirectory()));
}

}  // namespace app
