// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse modes: a widget that holds the mouse (a held spin button, a drag across a month
// grid) registers itself, so that the error report can end that mode first, as if the
// button had been let go without a click. No Qt here.

namespace foundation {

// Implemented by a widget that can be in a mouse mode.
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

}  // namespace foundation
