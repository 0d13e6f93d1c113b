// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGHUP end the run normally, through a pipe the event loop watches.
#include "app/session_end.hpp"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace app {
namespace {

// A signal handler can reach nothing but what is static: the pipe's write end, once
// the pipe is made; -1 before and when no descriptor was left for it.
std::atomic<int> s_signalWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads it");

void onEndSignal(int) {
    const int savedErrno = errno;
    if (const int fd = s_signalWriteEnd.load(); fd >= 0) {
        // A full pipe already holds the news: the byte is dropped, never waited for.
        const char c = 1;
        [[maybe_unused]] const auto n = ::write(fd, &c, 1);
    } else {
        // No descriptor was left for the pipe: the program holds no state that
        // would need an orderly end, so it ends here.
        ::_exit(0);
    }
    errno = savedErrno;
}

}  // namespace

void SessionEnd::catchSignals() noexcept {
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0)
        pipe_[0] = pipe_[1] = -1;
    s_signalWriteEnd = pipe_[1];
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

void SessionEnd::quitOnEnd(QObject* parent) {
    if (pipe_[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [this] {
        char buf[256];
        while (::read(pipe_[0], buf, sizeof buf) > 0) {
        }
        ended_ = true;
        // Ends the loops running now (the main loop, any open box); a main loop not yet
        // started checks ended() instead, since exec() forgets an earlier exit.
        QCoreApplication::exit(0);
    });
}

}  // namespace app
