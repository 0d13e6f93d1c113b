// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The face that stands in for the window's stored font "MS Sans Serif", which Linux
// does not have: the condensed DejaVu face the window is designed with or, where that is
// missing, the nearest proportional sans-serif face that is installed, narrowed to the
// design's text widths. Never a monospace face while a proportional one is installed.
#include <QString>
#include <vector>

namespace calendar_window {

struct Face {
    QString family;
    int stretch = 100;   // per cent of the face's own width
    friend bool operator==(const Face&, const Face&) = default;
};

// The faces tried in order, nearest to the design first. At 11 pixels and 96 dpi: line
// height; widths of the thirteen captions together (454 in the stored font) and of
// "2025" (the year field's text area is 28 pixels wide at line height 13 and scales
// with it, but the edit box's own margins do not):
//   DejaVu Sans Condensed  13; 456, 25: the face the window is laid out with
//   DejaVu Sans            13; 507, 28; at 90 % exactly the condensed face's widths
//   Liberation Sans        12; 451, 24; the window scales by 12/13, the year's text
//                          area to 24 pixels: at 87 % (391, 21) the year shows whole
//   Noto Sans              15; 479, 25; the window scales by 15/13: every text fits,
//                          the layout outgrows the window's stored size (scroll bars)
//   Nimbus Sans            15; 449, 24; likewise
// FreeSans is left out: its line height is 11, and the year fits its narrower field
// only at 75 %.
const std::vector<Face>& standInCandidates();

// The face the window's font of the given name is drawn in. For "MS Sans Serif": the first
// installed candidate, else the first proportional face fontconfig offers for
// "sans-serif", else the name itself (Qt's own choice stands). Any other name stands
// for itself, through Qt's substitutions.
Face faceFor(const QString& name);

}  // namespace calendar_window
