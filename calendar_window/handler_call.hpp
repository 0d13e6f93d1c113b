// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handlers bound by name: a window's slot, called through the meta-object when the event
// it is bound to is raised. An error a handler raises must reach whoever raised the
// event (the writer of a value sees its handler's error), but must not unwind through
// Qt's frames on the way: the slot keeps it (runHandler) and the call that went through
// Qt raises it again on this side (callHandler).
#include <QMetaMethod>
#include <functional>
#include <string>

class QObject;

namespace window {

// The receiver's handler slot of that name, taking the sender; invalid when it has none.
QMetaMethod handlerSlot(const QObject& receiver, const std::string& name);

// Calls the slot with the sender; raises the error its body raised.
void callHandler(QObject* receiver, const QMetaMethod& slot, QObject* sender);

// A handler slot's body: called through callHandler, its error is kept for it; called
// directly, its error simply passes.
void runHandler(const std::function<void()>& body);

}  // namespace window
