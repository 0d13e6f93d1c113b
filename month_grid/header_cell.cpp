// SPDX-License-Identifier: GPL-3.0-or-later
// The narrowest header cell of a window's grids.
#include "month_grid/header_cell.hpp"

#include "month_grid/tcalendar.hpp"

namespace month_grid {

HeaderCell narrowestHeaderCell(const QList<TCalendar*>& grids) {
    HeaderCell smallest;
    for (const TCalendar* grid : grids) {
        const HeaderCell cell = grid->headerCell();
        if (smallest.size.isEmpty() || cell.size.width() < smallest.size.width()
            || (cell.size.width() == smallest.size.width() && cell.size.height() < smallest.size.height()))
            smallest = cell;
    }
    return smallest;
}

}  // namespace month_grid
