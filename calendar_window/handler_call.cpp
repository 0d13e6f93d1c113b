// SPDX-License-Identifier: GPL-3.0-or-later
// Handler slots called through the meta-object, their errors carried across Qt's frames.
#include "calendar_window/handler_call.hpp"

#include <QObject>
#include <exception>
#include <utility>

namespace window {
namespace {

// Where the slot that callHandler is calling keeps its error; null once that slot runs.
thread_local std::exception_ptr* t_kept = nullptr;

}  // namespace

QMetaMethod handlerSlot(const QObject& receiver, const std::string& name) {
    const QMetaObject* meta = receiver.metaObject();
    const QByteArray signature = QMetaObject::normalizedSignature((name + "(QObject*)").c_str());
    const int index = meta->indexOfSlot(signature.constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

void callHandler(QObject* receiver, const QMetaMethod& slot, QObject* sender) {
    std::exception_ptr error;
    std::exception_ptr* const outer = std::exchange(t_kept, &error);
    slot.invoke(receiver, Qt::DirectConnection, Q_ARG(QObject*, sender));
    t_kept = outer;
    if (error)
        std::rethrow_exception(error);
}

void runHandler(const std::function<void()>& body) {
    // Only the slot callHandler asked for keeps its error; whatever its body calls
    // directly passes errors on as usual.
    std::exception_ptr* const kept = std::exchange(t_kept, nullptr);
    if (!kept) {
        body();
        return;
    }
    try {
        body();
    } catch (...) {
        *kept = std::current_exception();
    }
}

}  // namespace window
