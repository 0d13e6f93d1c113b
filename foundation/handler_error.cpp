// SPDX-License-Identifier: GPL-3.0-or-later
// Handler errors kept across Qt's signal frames and raised again on the raiser's side.
#include "foundation/handler_error.hpp"

#include <exception>
#include <utility>

namespace foundation {
namespace {

// Where the event being raised keeps its handlers' error; null inside a handler's
// body, so that what the body calls directly passes its errors on as usual.
thread_local std::exception_ptr* t_kept = nullptr;

}  // namespace

void raiseEvent(const std::function<void()>& emitSignal) {
    std::exception_ptr error;
    std::exception_ptr* const outer = std::exchange(t_kept, &error);
    emitSignal();
    t_kept = outer;
    if (error)
        std::rethrow_exception(error);
}

void runHandler(const std::function<void()>& body) {
    std::exception_ptr* const kept = std::exchange(t_kept, nullptr);
    if (!kept) {
        body();
        return;
    }
    try {
        body();
    } catch (...) {
        if (!*kept)
            *kept = std::current_exception();
    }
    // Another slot of the same signal keeps its error the same way.
    t_kept = kept;
}

}  // namespace foundation
