// SPDX-License-Identifier: GPL-3.0-or-later
// The real window's pixels with the month grids' and captions' paint caches are the
// pixels of the plain paint, in many window states: years, selections, the focus in a
// grid or in the year field, clicks, typing, light and dark palettes, 96 and 120 dpi and
// weekday-name tables of several lengths. Both what the window's own repaints leave on
// screen and a fresh render are compared with a render of the plain paint.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "app/tapplication.hpp"
#include "calendar_window/client_area.hpp"
#include "calendar_window/tlabel.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/tcalendar.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"
#include "sample_faces.hpp"
#include "year_field/tspinedit.hpp"
#include "window_states.hpp"

namespace {

QList<TCalendar*> grids(QWidget* form) { return form->findChildren<TCalendar*>(); }

void setGridCaches(QWidget* form, bool on) {
    for (TCalendar* g : grids(form))
        g->setPaintCaches(on);
}

// What the window's own repaints have left in its backing store.
QImage onScreen(QWidget* form) {
    QCoreApplication::processEvents();
    return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A fresh render of the whole window.
QImage rendered(QWidget* form) { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestCachedPaint : public QObject {
    Q_OBJECT

    QPalette light_;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        QApplication::setCursorFlashTime(0);   // a steady caret
        light_ = QApplication::palette();
    }
    void cleanup() {
        QApplication::setPalette(light_);
        month_grid::setShortDayNames(month_grid::defaultShortDayNames());
        month_grid::setTodayProvider({});
    }

    void windowStates_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QStringList>("names");
        const QStringList english = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        const QStringList russian = {"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
        const QStringList single = {"S", "M", "T", "W", "T", "F", "S"};
        const QStringList long_ = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        for (int dpi : {96, 120})
            for (bool dark : {false, true})
                for (const auto& [name, names] : {std::pair{"en", english}, std::pair{"ru", russian},
                                                  std::pair{"one letter", single}, std::pair{"long", long_}})
                    QTest::addRow("%d dpi, %s, %s", dpi, dark ? "dark" : "light", name) << dpi << dark << names;
    }

    void windowStates() {
        QFETCH(int, dpi);
        QFETCH(bool, dark);
        QFETCH(QStringList, names);

        QApplication::setPalette(dark ? window_states::darkPalette(light_) : light_);
        std::array<std::string, 7> table;
        for (int i = 0; i < 7; ++i)
            table[std::size_t(i)] = names[i].toStdString();
        const window_states::Session session = window_states::start(dpi, table);
        TForm1* f = session.form;
        QVERIFY(f);

        // Empty where the pictures agree, else which one differs.
        auto mismatch = [&] {
            const QImage screen = onScreen(f);
            const QImage fresh = rendered(f);
            setGridCaches(f, false);
            const QImage plain = rendered(f);
            setGridCaches(f, true);
            if (screen != plain && !qEnvironmentVariableIsEmpty("CACHED_PAINT_DUMP")) {
                screen.save(qEnvironmentVariable("CACHED_PAINT_DUMP") + "/screen.png");
                plain.save(qEnvironmentVariable("CACHED_PAINT_DUMP") + "/plain.png");
            }
            return screen != plain ? QStringLiteral("the screen") : fresh != plain ? QStringLiteral("a fresh render") : QString();
        };
        QString failure;
        window_states::walk(f, [&](const QString& state) {
            if (const QString differs = mismatch(); !differs.isEmpty())
                failure = QStringLiteral("%1: %2 differs from the plain paint").arg(state, differs);
            return failure.isEmpty();
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Each caption paints as QLabel paints the same text with the same settings.
    void captionsPaintAsQLabel_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("active");
        for (int dpi : {96, 120})
            for (bool dark : {false, true})
                for (bool active : {true, false})
                    QTest::addRow("%d dpi, %s, window %s", dpi, dark ? "dark" : "light", active ? "active" : "inactive")
                        << dpi << dark << active;
    }

    void captionsPaintAsQLabel() {
        QFETCH(int, dpi);
        QFETCH(bool, dark);
        QFETCH(bool, active);

        QPalette pal = dark ? window_states::darkPalette(light_) : light_;
        pal.setColor(QPalette::Inactive, QPalette::Text, QColor(90, 20, 160));   // tells the groups apart
        QApplication::setPalette(pal);
        TApplication app(QStringLiteral("/usr/bin/yearcal"));
        app.screenDpi = [dpi] { return dpi; };
        TForm1* f = app.CreateForm();
        f->show();
        QWidget elsewhere;
        if (active) {
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
        } else {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        }
        const auto captions = f->findChildren<TLabel*>();
        QCOMPARE(captions.size(), 13);
        for (TLabel* caption : captions) {
            QLabel plain(caption->text(), caption->parentWidget());
            plain.setTextFormat(Qt::PlainText);
            plain.setAlignment(caption->alignment());
            plain.setMargin(caption->margin());
            plain.setIndent(caption->indent());
            plain.setForegroundRole(caption->foregroundRole());
            plain.setFont(caption->font());
            plain.setGeometry(caption->geometry());
            plain.show();
            QCOMPARE(caption->grab().toImage(), plain.grab().toImage());
        }
    }

    // A caption is as wide as QFontMetrics makes its text and paints as QLabel paints it,
    // in any face and size: kerning, ligatures, inner and trailing spaces.
    void captionsSizeAndPaintInAnyFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("caption");
        const QList<QFont> fonts = sampleFonts({8, 11, 13, 19}, QFontDatabase::Cyrillic);
        QVERIFY(!fonts.isEmpty());
        const char* captions[] = {"Год:", "Сентябрь", "AV To fi ffl", "two  spaces", "trailing ", "2026", "a&&b"};
        for (const QFont& font : fonts)
            for (const char* caption : captions)
                QTest::addRow("%s %dpx \"%s\"", qPrintable(font.family()), font.pixelSize(), caption) << font << QString::fromUtf8(caption);
    }

    void captionsSizeAndPaintInAnyFont() {
        QFETCH(QFont, font);
        QFETCH(QString, caption);
        calendar_window::ClientArea window;   // a plain colour behind: the caption's picture is drawn
        window.setFillRole(QPalette::Button);
        TLabel label(&window);
        label.setFont(font);
        label.setCaption(caption);
        label.autoSize();
        label.move(5, 5);
        QCOMPARE(label.width(), QFontMetrics(font).horizontalAdvance(TLabel::displayText(caption)));
        QCOMPARE(label.height(), QFontMetrics(font).height());
        QLabel plain(label.text(), &window);
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(label.alignment());
        plain.setMargin(0);
        plain.setIndent(0);
        plain.setForegroundRole(label.foregroundRole());
        plain.setFont(font);
        plain.setGeometry(label.geometry().translated(0, label.height() + 5));
        window.resize(300, plain.geometry().bottom() + 5);
        window.show();
        // Rendered into an image, where the caption's picture is painted and drawn, then
        // drawn again.
        for (int i = 0; i < 2; ++i) {
            QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
            window.render(&image);
            QCOMPARE(image.copy(label.geometry()), image.copy(plain.geometry()));
        }
    }
};

QTEST_MAIN(TestCachedPaint)
#include "tst_cached_paint.moc"
