// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: the application object, the main window, the run and the exit code.
#include "app/startup.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/code_address.hpp"
#include "app/display_connection.hpp"
#include "app/drop_refusal.hpp"
#include "app/error_text.hpp"
#include "app/qt_environment.hpp"
#include "app/session_end.hpp"
#include "app/tapplication.hpp"
#include "foundation/error_report.hpp"

namespace app {
namespace {

QString executablePath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? QString::fromLocal8Bit(buf, n) : QStringLiteral("yearcal");
}


// A platform that cannot give the program its window: the start-up failure that the
// framework reports for a failed OS call, on standard error, with exit code 1.
[[noreturn]] void failStartUp() {
    const std::string text = startupFailureText(
        "EOSError", executablePath().section(QLatin1Char('/'), -1).toStdString(),
        moduleOffset(reinterpret_cast<const void*>(&failStartUp)), "A call to an OS function failed");
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    _exit(1);
}

// What the start-up keeps while the program runs, in one object on startYearcal's stack:
// the watches on the session's end and on the display connection, whether the window
// is still being made, and the message handler Qt had before.
class Startup {
public:
    Startup() { s_current = this; }
    ~Startup() {
        if (handlerInstalled_)
            qInstallMessageHandler(previousHandler_);
        s_current = nullptr;
    }
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    void installMessageHandler() {
        previousHandler_ = qInstallMessageHandler(&Startup::onMessage);
        handlerInstalled_ = true;
    }

    SessionEnd sessionEnd;
    DisplayConnection display;
    bool starting = false;

private:
    // Qt's messages that the program answers itself:
    // - Qt ends the process with abort() when no display can be opened. During start-up
    //   that is a start-up failure like any other: its text on standard error, exit code 1.
    // - Qt ends the process with an error exit code after warning that the display
    //   connection broke. That is how the session ends (log-off ends the X server or the
    //   compositor; xkill drops one client): exit code 0, as for the session-end
    //   signals, and nothing printed. There is nothing to save. The connection itself
    //   tells, not the warning's words, which differ between Qt versions and platforms.
    // - Qt's complaints about the stand-in runtime directory are expected and kept quiet.
    static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        const Startup* self = s_current;
        if (type != QtDebugMsg && type != QtInfoMsg && self && self->display.lost())
            _exit(0);
        if ((type == QtWarningMsg || type == QtCriticalMsg) && isAboutRuntimeDirectoryStandIn(message))
            return;
        if (type == QtFatalMsg && self && self->starting)
            failStartUp();
        if (self && self->previousHandler_)
            self->previousHandler_(type, context, message);
    }

    // Qt's message handler is a plain function, given no context: it finds the start-up
    // here. Set for the object's life.
    static inline Startup* s_current = nullptr;

    QtMessageHandler previousHandler_ = nullptr;
    bool handlerInstalled_ = false;
};

void showStartupFailure(const QString& text) {
    // The text itself, as the box shows it: the program's last word, not a diagnostic.
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The end of the process once the run is over. On Wayland the QApplication is not torn
// down: Qt's Wayland teardown can hang (seen with Qt 6.4 and 6.8, in about one close in
// ten). One of its event threads is left waiting inside libwayland for a read that no
// other thread will make, the QApplication destructor waits for that thread, and the
// process stays behind after its window is gone. There is nothing to save, and nothing
// to release that the end of the process does not: the compositor drops the client and
// its window when the socket closes. Elsewhere the usual teardown runs.
int finish(int status) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace

int startYearcal(int argc, char** argv, const std::function<int(TApplication&)>& run) {
    Startup startup;
    // Before anything else: the session may end at any moment from here on.
    startup.sessionEnd.catchSignals();
    // The environment as Qt and libdbus are to see it.
    neutraliseQtScaling();
    keepToExistingSessionBus();
    standInForMissingRuntimeDirectory();
    startup.starting = true;
    startup.installMessageHandler();
    foundation::setErrorReporter(&TApplication::logError);

    // No command line is taken: Qt sees the program name only.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qapp(qtArgc, argv);
    // A platform with no screen (Qt's linuxfb without a framebuffer, say) starts, but
    // Qt would end the process with abort() when the window is made, after start-up.
    if (QGuiApplication::screens().isEmpty())
        failStartUp();
    startup.display.watch();
    startup.sessionEnd.quitOnEnd(&qapp);
    refuseDragAndDrop(qapp);
    const QString exe = executablePath();

    TApplication application(exe);
    application.loadLocaleSettings();
    try {
        application.CreateForm();
    } catch (...) {
        showStartupFailure(TApplication::startupFailure(std::current_exception(), exe.section(QLatin1Char('/'), -1)));
        startup.starting = false;
        return finish(1);
    }
    startup.starting = false;
    // The session ended while the window was being built: no run loop is started.
    if (startup.sessionEnd.ended())
        return finish(0);
    return finish(run(application));
}

}  // namespace app
