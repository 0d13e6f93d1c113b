#pragma once
// Fills the process-wide weekday table from a Qt locale: at start-up and whenever the
// user's locale settings change.
#include <QLocale>

namespace cal {

// Index 0 = Sunday; a name the locale does not give keeps its default.
void loadShortDayNames(const QLocale& locale);

}  // namespace cal
