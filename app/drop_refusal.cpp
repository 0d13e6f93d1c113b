// SPDX-License-Identifier: GPL-3.0-or-later
// Drops X11 drag-and-drop client messages before Qt sees them: the program takes no drops.
#include "app/drop_refusal.hpp"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace app {
namespace {

// Every message of the Xdnd protocol, those to a drop target and those to a drag source.
constexpr std::array kXdndMessages = {"XdndEnter",  "XdndPosition", "XdndStatus",
                                      "XdndLeave",  "XdndDrop",     "XdndFinished"};

class XdndFilter : public QObject, public QAbstractNativeEventFilter {
public:
    XdndFilter(xcb_connection_t* connection, QObject* parent) : QObject(parent) {
        std::array<xcb_intern_atom_cookie_t, kXdndMessages.size()> cookies{};
        for (std::size_t i = 0; i < kXdndMessages.size(); ++i)
            cookies[i] = xcb_intern_atom(connection, 0, std::strlen(kXdndMessages[i]), kXdndMessages[i]);
        for (std::size_t i = 0; i < kXdndMessages.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            atoms_[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const xcb_atom_t type = reinterpret_cast<const xcb_client_message_event_t*>(event)->type;
        return type != XCB_ATOM_NONE && std::find(atoms_.begin(), atoms_.end(), type) != atoms_.end();
    }

private:
    std::array<xcb_atom_t, kXdndMessages.size()> atoms_{};
};

}  // namespace

void refuseDragAndDrop(QApplication& application) {
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    application.installNativeEventFilter(new XdndFilter(x11->connection(), &application));
}

}  // namespace app
