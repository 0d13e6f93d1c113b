// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fills the process-wide weekday table from the user's time locale, with the calendar
// data of ICU: of the locale's abbreviated, short and narrow stand-alone names, the
// widest form whose seven names all fit a header cell of the grid, or where none does,
// the size of the grid's font they are drawn in to fit. Done at start-up, and again when
// the window's scaled header cell is known (a running process keeps its locale).
#include <QFont>
#include <QSize>
#include <string>

#include "month_grid/weekday_names.hpp"

namespace month_grid {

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

// The smallest size names are drawn at. At 6 pixels the closed loops of Tamil,
// Malayalam, Kannada and Sinhala letters fill in and their vowel signs run into them, so
// the seven names no longer tell themselves apart; at 7 they still do. Tamil names need
// 7 pixels to fit the 96-dpi cell.
constexpr int kMinHeaderPixelSize = 7;

// The names a header cell shows and the pixel size of its font they are drawn in.
struct DayNamesFit {
    WeekdayNames names;
    int pixelSize = 0;
};

// The locale's names that fit the cell, index 0 = Sunday: the widest form whose names fit
// in the cell's font. When none does, the largest smaller size of the same face, down to
// kMinHeaderPixelSize, at which a form fits whole, within the cell's height too, and the
// widest form that fits at that size. Failing that, the cell's font and the form that
// overflows least. A name the locale does not give is empty.
DayNamesFit fitDayNames(const std::string& localeName, const HeaderCell& cell);
inline WeekdayNames fittingDayNames(const std::string& localeName, const HeaderCell& cell) {
    return fitDayNames(localeName, cell).names;
}

// Fills the table with the fitting names of the user's time locale; a name the locale
// does not give keeps its default. The size they fit at is kept for headerFontFor.
void loadShortDayNames(const HeaderCell& cell);

// Loads the names again for another cell: one other than the cell they were last loaded
// for, or while none were loaded, other than the cell the window is designed with (the
// table then holds what its defaults or a caller made it).
void fitDayNamesTo(const HeaderCell& cell, const HeaderCell& designed);

// The font a grid painting in gridFont draws its header names in: the size the names
// were loaded at when they were fitted to that font, else gridFont itself.
QFont headerFontFor(const QFont& gridFont);

}  // namespace month_grid
