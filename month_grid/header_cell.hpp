// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The header cell a window's weekday names are fitted to: the narrowest of its grids'.
#include <QList>

#include "month_grid/locale_day_names.hpp"

class TCalendar;

namespace month_grid {

// The narrowest header cell of the grids as they are now (scaled), in its grid's font;
// of equally narrow ones the lowest. Empty for no grids.
HeaderCell narrowestHeaderCell(const QList<TCalendar*>& grids);

}  // namespace month_grid
