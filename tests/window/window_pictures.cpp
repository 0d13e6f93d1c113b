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

namespace {

QPalette darkPalette(QPalette p) {
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

}  // namespace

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
                QApplication::setPalette(dark ? darkPalette(light) : light);
                cal::setShortDayNames(table);
                cal::setTodayProvider([] { return cal::encodeUnchecked(2025, 3, 15); });
                TApplication app(QStringLiteral("/usr/bin/yearcal"));
                app.screenDpi = [dpi] { return dpi; };
                app.showBox = [](const TApplication::Box&) {};
                TForm1* f = app.CreateForm();
                f->show();
                f->activateWindow();
                if (!QTest::qWaitForWindowActive(f))
                    return 1;
                int step = 0;
                const auto save = [&](const QString& what) {
                    QCoreApplication::processEvents();
                    const QString name = QStringLiteral("%1dpi-%2-%3-%4-%5.png")
                                             .arg(dpi).arg(dark ? "dark" : "light").arg(tableName)
                                             .arg(step++, 2, 10, QLatin1Char('0')).arg(what);
                    f->grab().toImage().save(folder.filePath(name));
                    ++written;
                };
                f->SpinEdit1->setFocus(Qt::TabFocusReason);
                f->SpinEdit1->selectAll();
                save(QStringLiteral("start"));
                for (int y : {1, 1600, 2024, 9999}) {
                    f->SpinEdit1->setValue(y);
                    save(QStringLiteral("year%1").arg(y));
                }
                f->SpinEdit1->setValue(2025);
                f->Cal3->setFocus(Qt::TabFocusReason);
                save(QStringLiteral("focus-march"));
                for (auto key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                                 Qt::Key_Up, Qt::Key_Left}) {
                    QTest::keyClick(f->Cal3, key);
                    save(QStringLiteral("key%1").arg(key, 0, 16));
                }
                QTest::mouseClick(f->Cal5, Qt::LeftButton, {}, QPoint(60, 50));
                save(QStringLiteral("click-may"));
                QTest::mouseClick(f->Cal12, Qt::LeftButton, {}, QPoint(100, 80));
                save(QStringLiteral("click-december"));
                f->SpinEdit1->setFocus(Qt::TabFocusReason);
                f->SpinEdit1->selectAll();
                QTest::keyClicks(f->SpinEdit1, "19");
                save(QStringLiteral("typed19"));
                QTest::keyClick(f->SpinEdit1, Qt::Key_Up);
                save(QStringLiteral("up"));
                f->Cal1->setFocus(Qt::TabFocusReason);
                save(QStringLiteral("focus-january"));
                cal::setTodayProvider({});
            }
    std::printf("%d pictures in %s\n", written, qPrintable(folder.absolutePath()));
    return 0;
}
