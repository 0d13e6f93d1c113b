// SPDX-License-Identifier: GPL-3.0-or-later
// The whole year calendar window under a long seeded stream of random user input,
// offscreen. After every batch: no error box, every grid on month i of the field's year
// with a sound day layout, and no steady growth of the process's memory.
//
// YEARCAL_SOAK_EVENTS sets the number of events (default 100000), YEARCAL_SOAK_SEED the
// seed; a failure names both and the latest actions, so that a run can be repeated.
#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QLocale>
#include <QtTest>
#include <array>
#include <chrono>
#include <set>
#include <cstdio>
#include <unistd.h>

#include "app/tapplication.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/tcalendar.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"
#include "random_user.hpp"
#include "year_field/tspinedit.hpp"

namespace {

constexpr int kBatch = 1000;
constexpr int kTimerHoldEvery = 5;           // batches
constexpr long kMemoryGrowthLimit = 8L << 20;

long envNumber(const char* name, long fallback) {
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const long n = v.toLong(&ok);
    return ok ? n : fallback;
}

long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Where the grid's cells disagree with the calendar (worked out here with std::chrono):
// day 1 in row 1 under its weekday, the days in order, the selected cell on the held day.
QString layoutFault(const month_grid::CalendarModel& g) {
    using namespace std::chrono;
    const int y = g.Year(), m = g.Month(), d = g.Day();
    const year_month_day first{year{y}, month{unsigned(m)}, day{1}};
    const int weekdayOfFirst = int(weekday{sys_days{first}}.c_encoding());   // 0 = Sunday
    const int columnOfFirst = (weekdayOfFirst - g.StartOfWeek() + 7) % 7;
    const int days = int(unsigned(year_month_day_last{year{y}, month_day_last{month{unsigned(m)}}}.day()));
    for (int row = 1; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            const int n = (row - 1) * 7 + col - columnOfFirst + 1;
            const int expected = n >= 1 && n <= days ? n : 0;
            if (g.cellDay(col, row) != expected)
                return QStringLiteral("%1-%2: cell (%3,%4) holds %5, expected %6")
                    .arg(y).arg(m).arg(col).arg(row).arg(g.cellDay(col, row)).arg(expected);
        }
    const month_grid::GridCell sel = g.selectedCell();
    if (g.cellDay(sel.col, sel.row) != d)
        return QStringLiteral("%1-%2-%3: selected cell (%4,%5) holds %6")
            .arg(y).arg(m).arg(d).arg(sel.col).arg(sel.row).arg(g.cellDay(sel.col, sel.row));
    return {};
}

// The field, the focus and every grid's date, then the latest actions.
QString stateReport(const TForm1& form, const RandomUser& user) {
    QString s = QStringLiteral("field text \"%1\", focus %2\n").arg(form.SpinEdit1->text())
                    .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
    const auto grids = form.grids();
    for (int i = 0; i < 12; ++i) {
        const month_grid::CalendarModel& g = grids[i]->model();
        s += QStringLiteral("Cal%1 %2-%3-%4  ").arg(i + 1).arg(g.Year()).arg(g.Month()).arg(g.Day());
    }
    return s + QStringLiteral("\nlatest actions, oldest first:\n") + user.recentActions();
}

// The full report goes to standard error: Qt Test cuts long failure messages short.
#define SOAK_CHECK(condition, report)                                  \
    do {                                                               \
        if (!(condition)) {                                            \
            std::fprintf(stderr, "%s\n", qPrintable(report));          \
            QFAIL(#condition);                                         \
        }                                                              \
    } while (false)

QtMessageHandler g_previousHandler = nullptr;

// Presses on labels and the window background are not taken by any widget; Qt Test
// warns about each one. Those are expected here; everything else passes through.
void quietUnacceptedMouse(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Mouse event")))
        return;
    g_previousHandler(type, context, message);
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT

    std::unique_ptr<TApplication> app_;
    QStringList boxes_;

private slots:
    void initTestCase() {
        g_previousHandler = qInstallMessageHandler(quietUnacceptedMouse);
        QLocale::setDefault(QLocale::c());
        month_grid::setShortDayNames(month_grid::defaultShortDayNames());
        // A 31st: the day every grid must move off in shorter months.
        month_grid::setTodayProvider([] { return month_grid::encodeUnchecked(2024, 1, 31); });
    }

    void cleanupTestCase() {
        app_.reset();
        month_grid::setTodayProvider({});
        qInstallMessageHandler(g_previousHandler);
    }

    void randomUserEvents() {
        const long events = envNumber("YEARCAL_SOAK_EVENTS", 100000);
        const auto seed = std::uint32_t(envNumber("YEARCAL_SOAK_SEED", 20240229));

        // Built and shown as the program does it, with the error box recorded instead of shown.
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        app_->screenDpi = [] { return 96; };
        app_->showBox = [this](const TApplication::Box& box) { boxes_ << box.caption + QLatin1Char('|') + box.text; };
        TForm1* form = app_->CreateForm();
        QVERIFY(form);
        QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.join('\n')));
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        if (!form->focusWidget())
            form->SpinEdit1->setFocus(Qt::TabFocusReason);

        RandomUser user(form, form->clientArea(), seed);
        const auto grids = form->grids();
        long baseline = 0, peakGrowth = 0;
        // How much of the window the stream reached, for the closing line.
        long textChanges = 0, eventsInGrids = 0, gridDaysMoved = 0;
        std::set<std::int32_t> yearsShown;
        connect(form->SpinEdit1->lineEdit(), &QLineEdit::textChanged, this, [&] { ++textChanges; });
        std::array<int, 12> days{};
        QElapsedTimer clock;
        clock.start();

        for (long done = 0, batch = 1; done < events; ++batch) {
            const long n = std::min<long>(kBatch, events - done);
            for (long i = 0; i < n; ++i) {
                user.step();
                if (qobject_cast<TCalendar*>(QApplication::focusWidget()))
                    ++eventsInGrids;
                // Cheap enough to look at after every event, which pins down the cause.
                SOAK_CHECK(boxes_.isEmpty(), QStringLiteral("error box: %1\nseed %2, at event %3\n%4\n")
                                                 .arg(boxes_.join('\n')).arg(seed).arg(done + i + 1)
                                                 .arg(stateReport(*form, user)));
                // Let the window repaint and run due timers, as the event loop would.
                QCoreApplication::processEvents();
            }
            done += n;
            if (batch % kTimerHoldEvery == 0)
                user.holdWithTimers();
            QCoreApplication::processEvents();

            const QString where = QStringLiteral("seed %1, after event %2\n%3\n").arg(seed).arg(done)
                                      .arg(stateReport(*form, user));
            SOAK_CHECK(boxes_.isEmpty(), QStringLiteral("error box: %1\n%2").arg(boxes_.join('\n'), where));

            const std::int32_t year = form->SpinEdit1->Value();
            if (year >= 1 && year <= 9999)
                yearsShown.insert(year);
            for (int i = 0; i < 12; ++i) {
                const month_grid::CalendarModel& g = grids[i]->model();
                gridDaysMoved += g.Day() != days[i];
                days[i] = g.Day();
                SOAK_CHECK(!grids[i]->isSelecting(), QStringLiteral("Cal%1 still dragging; %2").arg(i + 1).arg(where));
                if (year >= 1 && year <= 9999)
                    SOAK_CHECK(g.Year() == year && g.Month() == i + 1,
                               QStringLiteral("Cal%1 is not on month %1 of %2; %3").arg(i + 1).arg(year).arg(where));
                const QString fault = layoutFault(g);
                SOAK_CHECK(fault.isEmpty(), QStringLiteral("Cal%1 %2; %3").arg(i + 1).arg(fault, where));
            }

            const long rss = residentBytes();
            if (batch == 1)
                baseline = rss;
            peakGrowth = std::max(peakGrowth, rss - baseline);
#if !defined(__SANITIZE_ADDRESS__)
            // The address sanitizer holds freed memory in quarantine; its leak check
            // covers that build instead.
            SOAK_CHECK(rss - baseline <= kMemoryGrowthLimit,
                       QStringLiteral("resident memory grew by %1 KiB; %2").arg((rss - baseline) >> 10).arg(where));
#endif
        }
        qInfo("%ld events (seed %u) in %.1f s; resident %ld KiB after the first batch, at most %ld KiB more later",
              events, seed, clock.elapsed() / 1000.0, baseline >> 10, peakGrowth >> 10);
        qInfo("%ld text changes of the year field, %zu different years at batch ends, %ld events with a grid "
              "focused, %ld grid days changed between batches",
              textChanges, yearsShown.size(), eventsInGrids, gridDaysMoved);
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
