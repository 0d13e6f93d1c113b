#include "app/startup.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <QString>
#include <climits>
#include <cstdio>
#include <unistd.h>

#include "app/code_address.hpp"
#include "app/error_text.hpp"
#include "app/tapplication.hpp"

namespace app {
namespace {

bool g_starting = false;
QtMessageHandler g_previousHandler = nullptr;

QString executablePath() {
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? QString::fromLocal8Bit(buf, n) : QStringLiteral("yearcal");
}


// Qt ends the process with abort() when no display can be opened. During start-up that
// is a start-up failure like any other: its text on standard error, exit code 1.
void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && g_starting) {
        const std::string text = startupFailureText(
            "EOSError", executablePath().section(QLatin1Char('/'), -1).toStdString(), moduleOffset(reinterpret_cast<const void*>(&startupMessageHandler)),
            "A call to an OS function failed");
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        _exit(1);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

int g_signalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

// The session ending (log-off, shutdown) reaches a Linux program as SIGTERM or SIGHUP:
// end the run loop normally, as closing the main window does, with exit code 0.
void endRunOnSessionEnd(QObject* parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &c, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

void showStartupFailure(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

int startYearcal(int argc, char** argv, const std::function<int(TApplication&)>& run) {
    // Positions and sizes are real pixels; the window scales by its own text-height rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    g_starting = true;
    g_previousHandler = qInstallMessageHandler(startupMessageHandler);

    // No command line is taken: Qt sees the program name only.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qapp(qtArgc, argv);
    const QString exe = executablePath();

    TApplication::loadLocaleSettings();
    TApplication application(exe);
    try {
        application.CreateForm();
    } catch (...) {
        showStartupFailure(TApplication::startupFailure(std::current_exception(), exe.section(QLatin1Char('/'), -1)));
        g_starting = false;
        return 1;
    }
    g_starting = false;
    endRunOnSessionEnd(&application);
    return run(application);
}

}  // namespace app
