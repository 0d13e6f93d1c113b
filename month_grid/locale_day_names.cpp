#include "month_grid/locale_day_names.hpp"

#include "month_grid/weekday_names.hpp"

namespace cal {

void loadShortDayNames(const QLocale& locale) {
    WeekdayNames names;
    for (int i = 0; i < 7; ++i) {
        // Qt counts Monday = 1 .. Sunday = 7.
        const int qtDay = i == 0 ? 7 : i;
        names[i] = locale.dayName(qtDay, QLocale::ShortFormat).toStdString();
    }
    setShortDayNames(names);   // empty names fall back to the defaults
}

}  // namespace cal
