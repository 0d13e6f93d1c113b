#pragma once
// Fills the process-wide weekday table from the user's time locale, with the calendar
// data of ICU: of the locale's abbreviated, short and narrow stand-alone names, the
// widest form whose seven names all fit a header cell of the grid. Done at start-up,
// again when the window's scaled header cell is known, and when the locale changes.
#include <QFont>
#include <QSize>
#include <string>

#include "month_grid/weekday_names.hpp"

namespace cal {

// The header cell the names must fit and the font they are drawn in.
struct HeaderCell {
    QFont font;
    QSize size;
    friend bool operator==(const HeaderCell& a, const HeaderCell& b) {
        return a.size == b.size && a.font == b.font;
    }
};

// The locale that names the weekdays: the first set of LC_ALL, LC_TIME and LANG, as
// POSIX orders them ("de_DE.UTF-8@euro" style); empty, "C" and "POSIX" give ICU's root
// locale, whose names are English.
std::string userTimeLocaleName();

// The locale's names that fit the cell, index 0 = Sunday; when no form fits, the one that
// overflows least. A name the locale does not give is empty.
WeekdayNames fittingDayNames(const std::string& localeName, const HeaderCell& cell);

// Fills the table with the fitting names of the user's time locale; a name the locale
// does not give keeps its default.
void loadShortDayNames(const HeaderCell& cell);

}  // namespace cal
