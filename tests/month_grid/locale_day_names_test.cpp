// The weekday table filled from a locale, Sunday first; the header row reads it.
#include <QTest>

#include "grid_fixture.hpp"
#include "month_grid/locale_day_names.hpp"

class LocaleDayNamesTest : public QObject {
    Q_OBJECT

private slots:
    void fillsFromSundayOn_data();
    void fillsFromSundayOn();
    void headerShowsTheTableAtItsNextPaint();
};

void LocaleDayNamesTest::fillsFromSundayOn_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("C") << QLocale::c() << QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                             << QStringList{"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringList{"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
}

void LocaleDayNamesTest::fillsFromSundayOn() {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, names);
    cal::setShortDayNames({"x", "x", "x", "x", "x", "x", "x"});
    cal::loadShortDayNames(locale);
    for (int i = 0; i < 7; ++i)
        QCOMPARE(QString::fromStdString(cal::shortDayNames()[i]), names[i]);
}

// A new table repaints nothing by itself; the grid shows it when next painted.
void LocaleDayNamesTest::headerShowsTheTableAtItsNextPaint() {
    cal::loadShortDayNames(QLocale::c());
    TCalendar grid;
    grid.setFont(gridtest::gridFont());
    QCOMPARE(QString::fromStdString(grid.model().cellText(0, 0)), QString("Sun"));
    cal::loadShortDayNames(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(QString::fromStdString(grid.model().cellText(0, 0)), QString("вс"));
    QCOMPARE(QString::fromStdString(grid.model().cellText(1, 0)), QString("пн"));
}

QTEST_MAIN(LocaleDayNamesTest)
#include "locale_day_names_test.moc"
