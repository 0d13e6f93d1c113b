// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window read from its description does with its controls once they are in
// place: scales them to the text height the screen gives and sets their tab order.
#include <QList>
#include <functional>

class QFont;
class QWidget;

namespace calendar_window {

// Scales the window's font to the density (dpi, held within 48..480) and its controls
// by the height of "0" in that font (measureTextHeight) against the designed text
// height. A control whose height its font fixes (a fixed vertical size policy, as a line
// edit has) keeps its height.
void scaleToTextHeight(QWidget& window, const QList<QWidget*>& controls, int designedTextHeight, int dpi,
                       const std::function<int(const QFont&)>& measureTextHeight);

// Orders the controls for Tab by their TabOrder properties; those without one, or with
// a negative one, are left where they are.
void setTabOrder(const QList<QWidget*>& controls);

}  // namespace calendar_window
