// SPDX-License-Identifier: GPL-3.0-or-later
// The display connection's end, told by the connection itself rather than by Qt's
// words about it: Qt ends the process when the connection breaks, after a warning whose
// text and exit code differ between Qt versions and platforms.
#include "app/display_connection.hpp"

#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace app {
namespace {

// Where libwayland connects: WAYLAND_DISPLAY (by default "wayland-0"), an absolute path
// or a name in XDG_RUNTIME_DIR.
QByteArray waylandSocketPath() {
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    return runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + name;
}

// The process's socket connected to the compositor: the one whose peer is bound to the
// compositor's socket path. Qt's Wayland integration offers no public handle on Qt 6.4.
int socketConnectedTo(const QByteArray& path) {
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)))
        return -1;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return -1;
    int found = -1;
    const int listing = ::dirfd(fds);
    while (const dirent* entry = ::readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == listing)
            continue;
        sockaddr_un peer {};
        socklen_t length = sizeof peer;
        if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            peer.sun_family != AF_UNIX)
            continue;
        const std::size_t pathLength = length - offsetof(sockaddr_un, sun_path);
        if (QByteArray(peer.sun_path, static_cast<qsizetype>(::strnlen(peer.sun_path, pathLength))) == path) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(fds);
    return found;
}

}  // namespace

void DisplayConnection::watch() {
#if QT_CONFIG(xcb)
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        x11_ = x11->connection();
        return;
    }
#endif
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        waylandSocket_ = socketConnectedTo(waylandSocketPath());
}

bool DisplayConnection::lost() const noexcept {
    // XCB_CONN_ERROR is a failed read or write: the server closed the connection. The
    // other errors are faults of the client's own requests.
    if (xcb_connection_t* x11 = x11_.load())
        return xcb_connection_has_error(x11) == XCB_CONN_ERROR;
    if (const int fd = waylandSocket_.load(); fd >= 0) {
        pollfd p {fd, 0, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR)) != 0;
    }
    return false;
}

}  // namespace app
