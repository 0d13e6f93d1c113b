// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window as screen readers see it: a window (a frame, in AT-SPI's terms) named by
// its title, not the plain container Qt makes of a QWidget.
class TForm1;

namespace calendar_window {

// Gives the form the accessible role of a window; call from its constructor.
void installFormAccessibility(TForm1* form);

}  // namespace calendar_window
