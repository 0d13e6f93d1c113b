#pragma once
// The one place where errors that escape our handlers end up. Every point where Qt
// calls our code (event handlers, timers, signal slots) runs it through guarded(), so
// no exception ever unwinds through Qt's frames. The application shell installs the
// error box as the reporter; until then errors go to standard error.
#include <exception>
#include <functional>

namespace app {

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

// A widget in a mouse mode (a held spin button, a drag across a month grid) registers
// itself, so that reporting an error can first end that mode without a click.
class MouseModeOwner {
public:
    virtual void cancelMouseMode() = 0;

protected:
    ~MouseModeOwner() = default;
};

void enterMouseMode(MouseModeOwner* owner);
void leaveMouseMode(MouseModeOwner* owner);
// Cancels the registered mouse mode, if any.
void cancelMouseMode() noexcept;

}  // namespace app
