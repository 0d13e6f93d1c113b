// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The connection to the display server (the X server or the Wayland compositor), watched
// for its end: the server ending (log-off) or dropping this client (xkill) ends the
// session for the program, as SIGTERM and SIGHUP do.

#include <atomic>

struct xcb_connection_t;

namespace app {

// The watch on the connection: one, held by the start-up.
class DisplayConnection {
public:
    // Notes the running QGuiApplication's display connection. Called once, after the
    // QApplication is made and before the event loop runs.
    void watch();

    // Whether the display server has closed the connection noted above. Cheap, and safe
    // from any thread: it is asked from the message handler, which any thread may call.
    bool lost() const noexcept;

private:
    std::atomic<xcb_connection_t*> x11_{nullptr};
    std::atomic<int> waylandSocket_{-1};
};

}  // namespace app
