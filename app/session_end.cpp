// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGHUP end the run normally, through a pipe the event loop watches.
#include "app/session_end.hpp"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace app {
namespace {

int g_pipe[2] = {-1, -1};
bool g_ended = false;

void onEndSignal(int) {
    const int savedErrno = errno;
    if (g_pipe[1] >= 0) {
        // A full pipe already holds the news: the byte is dropped, never waited for.
        const char c = 1;
        [[maybe_unused]] const auto n = ::write(g_pipe[1], &c, 1);
    } else {
        // No descriptor was left for the pipe: the program holds no state that
        // would need an orderly end, so it ends here.
        ::_exit(0);
    }
    errno = savedErrno;
}

}  // namespace

void catchSessionEndSignals() noexcept {
    if (::pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        g_pipe[0] = g_pipe[1] = -1;
    struct sigaction sa {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // The launcher starts the program with these signals blocked; one that came in
    // meanwhile is handled now.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    sigprocmask(SIG_UNBLOCK, &endSignals, nullptr);
}

void quitOnSessionEnd(QObject* parent) {
    if (g_pipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char buf[256];
        while (::read(g_pipe[0], buf, sizeof buf) > 0) {
        }
        g_ended = true;
        // Ends the loops running now (the main loop, any open box); a main loop not yet
        // started checks sessionEnded() instead, since exec() forgets an earlier exit.
        QCoreApplication::exit(0);
    });
}

bool sessionEnded() noexcept {
    return g_ended;
}

}  // namespace app
