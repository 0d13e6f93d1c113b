// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system colours a window description names (clBtnFace, …): each stands for the
// palette role that carries it, so the window follows the user's colours.
#include <QObject>
#include <QPalette>

namespace calendar_window {
Q_NAMESPACE

enum Color {
    clBtnFace,
    clWindow,
    clWindowText,
    clHighlight,
    clHighlightText,
    clBtnShadow,
    clBtnHighlight,
    clBtnText,
};
Q_ENUM_NS(Color)

QPalette::ColorRole paletteRole(Color color);

}  // namespace calendar_window
