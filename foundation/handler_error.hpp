// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Errors of handlers that Qt calls for us (slots connected to a signal). An error a
// handler raises must reach whoever raised the event (the writer of a value sees its
// handler's error), but must not unwind through Qt's frames on the way: the handler
// keeps it (runHandler) and the raiser raises it again once Qt has returned
// (raiseEvent). No Qt here.
#include <functional>

namespace foundation {

// Runs emitSignal (an emit whose slots run their bodies through runHandler), then
// raises the first error such a slot kept.
void raiseEvent(const std::function<void()>& emitSignal);

// A handler slot's body: called from raiseEvent's emit, its error is kept for the
// raiser; called directly, its error simply passes.
void runHandler(const std::function<void()>& body);

}  // namespace foundation
