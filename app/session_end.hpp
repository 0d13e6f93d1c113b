// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session ending (log-off, shutdown) reaches a Linux program as SIGTERM or SIGHUP;
// the program then ends normally, as closing the main window does, with exit code 0.
class QObject;

namespace app {

// The signals' watch: one, held by the start-up for the process's life.
class SessionEnd {
public:
    SessionEnd() = default;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Installs the handler for SIGTERM and SIGHUP. Called first thing at start-up,
    // before Qt exists, and kept until the process ends. The handler only writes to a
    // non-blocking pipe, so no number of signals can block or end the process by
    // itself. Lets in the signals the launcher held back.
    void catchSignals() noexcept;

    // Quits every running event loop once a signal has arrived, including one that
    // arrived before this call. The watcher lives as long as parent.
    void quitOnEnd(QObject* parent);

    // Whether a session-end signal has been seen by the watcher; a run loop that has
    // not started yet should then not start.
    bool ended() const noexcept { return ended_; }

private:
    int pipe_[2] = {-1, -1};
    bool ended_ = false;
};

}  // namespace app
