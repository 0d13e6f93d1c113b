// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the real window in many states, one PNG each, into the folder given
// on the command line: what a change meant to leave every pixel alone is checked by
// comparing two such folders byte for byte (cmp, diff -r).
//   window_pictures <folder>
// States: 96 and 120 dpi, light and dark palettes, four weekday-name tables, and in each
// session the start, four years, keys, clicks and typing (as tst_cached_paint walks them).
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "app/tapplication.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/tcalendar.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"
#include "year_field/tspinedit.hpp"
#include "window_states.hpp"


int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    QLocale::setDefault(QLocale::c());
    QApplication::setCursorFlashTime(0);
    const QPalette light = QApplication::palette();
    const std::pair<const char*, std::array<std::string, 7>> tables[] = {
        {"en", {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {"ru", {"вс", "пн", "вт", "ср", "чт", "пт", "сб"}},
        {"one", {"S", "M", "T", "W", "T", "F", "S"}},
        {"long", {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
    };
    int written = 0;
    for (int dpi : {96, 120})
        for (bool dark : {false, true})
            for (const auto& [tableName, table] : tables) {
                QApplication::setPalette(dark ? window_states::darkPalette(light) : light);
                const window_states::Session session = window_states::start(dpi, table);
                TForm1* f = session.form;
                if (!f)
                    return 1;
                int step = 0;
                window_states::walk(f, [&](const QString& state) {
                    QCoreApplication::processEvents();
                    const QString name = QStringLiteral("%1dpi-%2-%3-%4-%5.png")
                                             .arg(dpi).arg(dark ? "dark" : "light").arg(tableName)
                                             .arg(step++, 2, 10, QLatin1Char('0')).arg(QString(state).replace(' ', '-'));
                    f->grab().toImage().save(folder.filePath(name));
                    ++written;
                    return true;
                });
                month_grid::setTodayProvider({});
            }
    std::printf("%d pictures in %s\n", written, qPrintable(folder.absolutePath()));
    return 0;
}
