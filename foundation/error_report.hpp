// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where errors that escape our handlers end up. Every point where Qt calls our code
// (event handlers, timers, signal slots) runs it through guarded(), so no exception
// ever unwinds through Qt's frames. The application shell installs the error box as
// the reporter; until then errors go to standard error. No Qt here.
#include <exception>
#include <functional>

namespace foundation {

using ErrorReporter = std::function<void(std::exception_ptr)>;

// Installs the reporter; an empty function restores the standard-error one.
void setErrorReporter(ErrorReporter reporter);

// Reports one error; never throws.
void reportError(std::exception_ptr error) noexcept;

// Runs f; any exception it raises goes to reportError and is dropped.
template <class F>
void guarded(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        reportError(std::current_exception());
    }
}

}  // namespace foundation
