// SPDX-License-Identifier: GPL-3.0-or-later
// The one registered mouse mode, and cancelling it.
#include "foundation/mouse_mode.hpp"

namespace foundation {
namespace {

MouseModeOwner*& mouseModeOwner() {
    static MouseModeOwner* owner = nullptr;
    return owner;
}

}  // namespace

void enterMouseMode(MouseModeOwner* owner) { mouseModeOwner() = owner; }

void leaveMouseMode(MouseModeOwner* owner) {
    if (mouseModeOwner() == owner)
        mouseModeOwner() = nullptr;
}

void cancelMouseMode() noexcept {
    if (MouseModeOwner* owner = mouseModeOwner()) {
        mouseModeOwner() = nullptr;
        try { owner->cancelMouseMode(); } catch (...) {}
    }
}

}  // namespace foundation
