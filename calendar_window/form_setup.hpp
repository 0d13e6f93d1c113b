// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year calendar window's own set-up from its stored description: the kinds of
// control it holds, the values its settings may take, and what follows loading.
#include <QByteArray>
#include <functional>

#include "calendar_window/window_description.hpp"
#include "month_grid/locale_day_names.hpp"

class QFont;
class TForm1;

namespace calendar_window {

// Applies a description to a freshly constructed window (applyDescription with
// the window's vocabulary). Failures raise EReadError naming what and where.
void applyFormDescription(TForm1& form, const Object& root);
void applyFormDescription(TForm1& form, const QByteArray& text);

// Scales the window's font and controls to the text height the screen gives: dpi is the
// screen's logical density, measureTextHeight the height of "0" in a font.
void scaleForm(TForm1& form, int dpi, const std::function<int(const QFont&)>& measureTextHeight);

// Tells every label that loading has finished (it sizes itself to its text), sets the
// tab order, makes each caption label its control's buddy and sets the scrollable extent.
void finishLoading(TForm1& form);

// The header cell of the description's first grid at its stored size, in the window's
// stored font: what the weekday names are fitted to before the window exists.
month_grid::HeaderCell designHeaderCell(const Object& root);

// The header cell the window's grids, as they are now, fit the weekday names to.
month_grid::HeaderCell headerCellOf(const TForm1& form);

}  // namespace calendar_window
