// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The month grid for screen readers: through Qt's accessibility framework each grid is
// a table of 7 x 7 cells (row 0 the weekday headers), its selected day the selected
// and, while the grid has the keyboard focus, the focused cell.
class TCalendar;

namespace month_grid {

// Registers the grid's accessible interface with Qt (once) and makes it the one the
// grid has; called from the grid's constructor.
void installGridAccessibility(TCalendar* grid);

// Announcements, sent only while an assistive tool listens: after a layout change the
// cells may name other days; after a selection move or a focus change the selected
// cell may have moved, gained or lost the focus.
void announceGridLayout(TCalendar& grid);
void announceSelectedCell(TCalendar& grid);

}  // namespace month_grid
