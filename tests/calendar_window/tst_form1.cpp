// SPDX-License-Identifier: GPL-3.0-or-later
// The real year calendar window, built from its stored description, offscreen.
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <map>

#include "foundation/error_report.hpp"
#include "foundation/exceptions.hpp"
#include "app/tapplication.hpp"
#include "calendar_window/text_scaling.hpp"
#include "calendar_window/tlabel.hpp"
#include "calendar_window/unit1.hpp"
#include "calendar_window/description_applier.hpp"
#include "calendar_window/form_setup.hpp"
#include "calendar_window/window_description.hpp"
#include "month_grid/tcalendar.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"
#include "year_field/tspinedit.hpp"

namespace {

month_grid::DateSerial day(int y, int m, int d) { return month_grid::encodeUnchecked(y, m, d); }

QString storedDescription() { return QString::fromUtf8(calendar_window::findResource(QStringLiteral("TFORM1"))); }

QString descriptionWith(const QString& from, const QString& to) {
    QString text = storedDescription();
    Q_ASSERT(text.contains(from));
    return text.replace(text.indexOf(from), from.size(), to);
}

// The stored bounds of every control, by name.
std::map<QString, calendar_window::Bounds> storedBounds() {
    const calendar_window::Object form = calendar_window::parse(storedDescription().toStdString());
    std::map<QString, calendar_window::Bounds> bounds;
    for (const calendar_window::Object& control : form.children) {
        std::map<std::string, int> v;
        for (const calendar_window::Property& p : control.properties)
            if (const auto* n = std::get_if<long long>(&p.value))
                v[p.name] = int(*n);
        bounds[QString::fromStdString(control.name)] = {v["Left"], v["Top"], v["Width"], v["Height"]};
    }
    return bounds;
}

}  // namespace

class TestForm1 : public QObject {
    Q_OBJECT

    std::unique_ptr<TApplication> app_;
    QStringList boxes_;
    // A font of its own for one class, as a desktop theme gives, before any window exists.
    const QFont themedButtons_{QStringLiteral("DejaVu Serif"), 13};

    TForm1* create(month_grid::DateSerial today) {
        month_grid::setTodayProvider([today] { return today; });
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        app_->screenDpi = [] { return 96; };
        app_->showBox = [this](const TApplication::Box& box) { boxes_ << box.caption + "|" + box.text; };
        return app_->CreateForm();
    }

    static void typeInto(QWidget* w, const QString& text) {
        for (QChar c : text)
            QTest::keyClick(w, c.toLatin1());
    }

private slots:
    void initTestCase() { QApplication::setFont(themedButtons_, "QPushButton"); }

    void init() {
        boxes_.clear();
        month_grid::setShortDayNames(month_grid::defaultShortDayNames());
    }
    void cleanup() {
        app_.reset();
        month_grid::setTodayProvider({});
    }

    void controlsAtStoredPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QString>("caption");
        const struct { const char* name; int l, t, w, h; const char* caption; } labels[] = {
            {"Label13", 22, 10, 21, 13, "Год:"},    {"Label1", 63, 54, 38, 13, "Январь"},
            {"Label2", 202, 54, 47, 13, "Февраль"}, {"Label3", 356, 54, 26, 13, "Март"},
            {"Label4", 487, 54, 37, 13, "Апрель"},  {"Label9", 71, 166, 21, 13, "Май"},
            {"Label10", 211, 166, 28, 13, "Июнь"},  {"Label11", 355, 166, 28, 13, "Июль"},
            {"Label12", 489, 166, 34, 13, "Август"}, {"Label5", 57, 278, 48, 13, "Сентябрь"},
            {"Label6", 204, 278, 43, 13, "Октябрь"}, {"Label7", 351, 278, 38, 13, "Ноябрь"},
            {"Label8", 482, 278, 45, 13, "Декабрь"},
        };
        for (const auto& l : labels)
            QTest::newRow(l.name) << l.name << QRect(l.l, l.t, l.w, l.h) << QString::fromUtf8(l.caption);
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(50, 6, 49, 22) << QString();
        const int lefts[] = {16, 160, 304, 448};
        const int tops[] = {72, 184, 296};
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("Cal%1").arg(i + 1);
            const int left = i == 11 ? 456 : lefts[i % 4];
            QTest::newRow(qPrintable(name)) << name << QRect(left, tops[i / 4], 129, 89) << QString();
        }
    }

    void controlsAtStoredPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, stored);
        QFETCH(QString, caption);
        TForm1* form = create(day(2025, 3, 15));
        auto* w = form->clientArea()->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), form->clientArea());
        if (auto* label = qobject_cast<TLabel*>(w)) {
            QCOMPARE(label->Caption(), caption);
            QCOMPARE(label->pos(), stored.topLeft());
            // Sized to the caption in the window font, close to the stored width.
            QCOMPARE(label->height(), 13);
            QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(caption));
            QVERIFY2(qAbs(label->width() - stored.width()) <= 4,
                     qPrintable(QStringLiteral("width %1").arg(label->width())));
        } else {
            QCOMPARE(w->geometry(), stored);
        }
    }

    void windowSettings() {
        TForm1* form = create(day(2025, 3, 15));
        QCOMPARE(app_->MainForm(), form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(form->designedFrame(), QRect(689, 341, 648, 456));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("DejaVu Sans Condensed"));
        QCOMPARE(QFontMetrics(form->font()).height(), 13);
        QCOMPARE(form->clientArea()->backgroundRole(), QPalette::Button);
        QCOMPARE(form->SpinEdit1->MaxLength(), 4);
        QCOMPARE(form->SpinEdit1->MinValue, 1);
        QCOMPARE(form->SpinEdit1->MaxValue, 9999);
        for (TCalendar* c : form->grids())
            QCOMPARE(c->model().StartOfWeek(), 0);
        QCOMPARE(app_->Title(), QStringLiteral("yearcal"));
        QVERIFY(!app_->Icon().isNull());
        QCOMPARE(app_->Icon().availableSizes().value(0), QSize(32, 32));
    }

    void formCreateShowsTodaysYear_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::newRow("15 March 2025") << 2025 << 3 << 15;
        QTest::newRow("31 January 2023") << 2023 << 1 << 31;
        QTest::newRow("29 February 2024") << 2024 << 2 << 29;
        QTest::newRow("30 December 2026") << 2026 << 12 << 30;
    }

    void formCreateShowsTodaysYear() {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        TForm1* form = create(day(y, m, d));
        QVERIFY2(boxes_.isEmpty(), qPrintable(boxes_.join('\n')));
        QCOMPARE(form->SpinEdit1->text(), QString::number(y));
        const auto grids = form->grids();
        for (int i = 0; i < 12; ++i) {
            const month_grid::CalendarModel& g = grids[i]->model();
            QCOMPARE(g.Year(), y);
            QCOMPARE(g.Month(), i + 1);
            QCOMPARE(g.Day(), std::min(d, month_grid::daysInMonth(y, i + 1)));
        }
    }

    void startsShownWithTheYearSelected() {
        TForm1* form = create(day(2025, 3, 15));
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        if (!form->focusWidget())
            form->SpinEdit1->setFocus(Qt::TabFocusReason);
        QCOMPARE(form->focusWidget(), form->SpinEdit1);
        QCOMPARE(form->SpinEdit1->lineEdit()->selectedText(), QStringLiteral("2025"));

        // Typing replaces the year; every grid follows each keystroke.
        typeInto(form->SpinEdit1, QStringLiteral("1999"));
        QCOMPARE(form->SpinEdit1->text(), QStringLiteral("1999"));
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(form->grids()[i]->model().Year(), 1999);
            QCOMPARE(form->grids()[i]->model().Month(), i + 1);
        }

        // Tab walks the year field and the twelve grids in order, and back.
        QWidget* expected[13] = {form->SpinEdit1};
        for (int i = 0; i < 12; ++i)
            expected[i + 1] = form->grids()[i];
        for (int i = 1; i < 13; ++i) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
            QCOMPARE(form->focusWidget(), expected[i]);
        }
        for (int i = 11; i >= 0; --i) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(form->focusWidget(), expected[i]);
        }
        QVERIFY(boxes_.isEmpty());
    }

    void wheelGoesToTheFocusedGrid() {
        TForm1* form = create(day(2025, 3, 15));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->Cal3->setFocus(Qt::TabFocusReason);
        const month_grid::GridCell before = form->Cal3->model().selectedCell();
        // Turned over another grid (and over the year field): the focused grid steps.
        for (QWidget* under : {static_cast<QWidget*>(form->Cal5), static_cast<QWidget*>(form->SpinEdit1)}) {
            QWheelEvent wheel(QPointF(30, 30), under->mapToGlobal(QPointF(30, 30)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(under, &wheel);
        }
        QCOMPARE(form->Cal3->model().selectedCell(), (month_grid::GridCell{before.col, before.row + 2}));
        QCOMPARE(form->Cal3->model().Day(), 29);
        QCOMPARE(form->Cal5->model().Day(), 15);
    }

    void scrollBarsWhenShrunk() {
        TForm1* form = create(day(2025, 3, 15));
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->resize(648, 456);
        form->show();
        auto* scroll = form->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        form->resize(300, 200);
        QCoreApplication::processEvents();
        QVERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        QCOMPARE(form->Cal12->geometry(), QRect(456, 296, 129, 89));
        QCOMPARE(form->SpinEdit1->geometry(), QRect(50, 6, 49, 22));
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 585 - scroll->viewport()->width());
    }

    // At another density the window font follows it, and every control is scaled by the
    // text height measured in that font; the year field's height follows its font and
    // labels size themselves to their captions. The numbers are in the text scaling tables.
    void scalesToTheTextHeight() {
        month_grid::setTodayProvider([] { return day(2025, 3, 15); });
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        const int dpi = 120, textHeight = 16;
        int measuredPixelSize = 0;
        app_->screenDpi = [] { return dpi; };
        app_->textHeight = [&](const QFont& f) { measuredPixelSize = f.pixelSize(); return textHeight; };
        TForm1* form = app_->CreateForm();
        QCOMPARE(measuredPixelSize, -calendar_window::fontHeightAt(dpi));

        QSize extent;
        for (const auto& [name, stored] : storedBounds()) {
            auto* w = form->clientArea()->findChild<QWidget*>(name);
            QVERIFY2(w, qPrintable(name));
            const calendar_window::Bounds b = calendar_window::scaleBounds(stored, textHeight);
            QCOMPARE(w->pos(), QPoint(b.left, b.top));
            extent = extent.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
            if (qobject_cast<TLabel*>(w))
                continue;
            QCOMPARE(w->width(), b.width);
            if (!qobject_cast<TSpinEdit*>(w))
                QCOMPARE(w->height(), b.height);
        }
        QCOMPARE(form->designedFrame(), QRect(689, 341, 648, 456));
        QCOMPARE(form->clientArea()->minimumSize(), extent);
    }

    // A density outside 48..480 dpi is taken as the nearest bound, so that no setting
    // makes the window's font (and with it the controls) grow without limit.
    void densityIsHeldWithinTheUsableRange_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("480 dpi") << 480 << 55;
        QTest::newRow("far above") << 100000 << 55;
        QTest::newRow("48 dpi") << 48 << 6;
        QTest::newRow("far below") << 1 << 6;
    }
    void densityIsHeldWithinTheUsableRange() {
        QFETCH(int, dpi);
        QFETCH(int, pixelSize);
        month_grid::setTodayProvider([] { return day(2025, 3, 15); });
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        int measuredPixelSize = 0;
        app_->screenDpi = [dpi] { return dpi; };
        app_->textHeight = [&](const QFont& f) { measuredPixelSize = f.pixelSize(); return 13; };
        TForm1* form = app_->CreateForm();
        QCOMPARE(measuredPixelSize, pixelSize);
        QCOMPARE(form->Cal1->geometry(), QRect(16, 72, 129, 89));
    }

    void descriptionFailures_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // %1 in a message is the number of the stored line where `from` begins.
        const QString text = storedDescription();
        const auto row = [&](const char* name, const QString& from, const QString& to, const QString& message) {
            QVERIFY2(text.contains(from), name);
            const int line = int(text.left(text.indexOf(from)).count(u'\n')) + 1;
            QTest::newRow(name) << from << to << (message.contains(QStringLiteral("%1")) ? message.arg(line) : message);
        };
        row("unknown property", "    StartOfWeek = 0\n    TabOrder = 3", "    Colour = 0\n    TabOrder = 3",
            "Error reading Cal3.Colour: Property Colour does not exist (line %1)");
        row("malformed value", "    MaxValue = 9999", "    MaxValue = 'many'",
            "Error reading SpinEdit1.MaxValue: Invalid property value 'many' (line %1)");
        row("unknown kind", "object Cal5: TCalendar", "object Cal5: TCalendarX", "Class TCalendarX not found (line %1)");
        row("unknown handler", "OnChange = OnChange", "OnChange = OnYearChange",
            "Error reading SpinEdit1.OnChange: Invalid handler name OnYearChange (line %1)");
        row("kind of another name", "object Cal1: TCalendar", "object Cal1: TLabel", "Invalid kind for Cal1");
        row("broken syntax", "  Top = 341", "  Top 341", "Line %1: '=' expected");
        row("out of range", "StartOfWeek = 0", "StartOfWeek = 7",
            "Error reading Cal1.StartOfWeek: Invalid property value 7 (line %1)");
        row("below range", "StartOfWeek = 0", "StartOfWeek = -1",
            "Error reading Cal1.StartOfWeek: Invalid property value -1 (line %1)");
        row("unknown nested setting", "  Font.Style = []", "  Font.Shade = []",
            "Error reading Form1.Font.Shade: Property Font.Shade does not exist (line %1)");
        row("object as a value", "  Font.Style = []", "  Font = []",
            "Error reading Form1.Font: Property Font does not exist (line %1)");
        row("Qt's own property", "    MaxLength = 4", "    readOnly = True",
            "Error reading SpinEdit1.readOnly: Property readOnly does not exist (line %1)");
        row("Qt's widget property", "    Caption = 'Год:'", "    enabled = False",
            "Error reading Label13.enabled: Property enabled does not exist (line %1)");
        row("reference as a value", "  TextHeight = 13", "  Cal1 = 13",
            "Error reading Form1.Cal1: Property Cal1 does not exist (line %1)");
        row("unknown colour", "Color = clBtnFace", "Color = clPurple",
            "Error reading Form1.Color: Invalid property value clPurple (line %1)");
        row("colour as a number", "Font.Color = clWindowText", "Font.Color = 15",
            "Error reading Form1.Font.Color: Invalid property value 15 (line %1)");
        row("unknown style", "Font.Style = []", "Font.Style = [fsBold, fsShadow]",
            "Error reading Form1.Font.Style: Invalid property value [fsBold, fsShadow] (line %1)");
        row("style not a set", "Font.Style = []", "Font.Style = fsBold",
            "Error reading Form1.Font.Style: Invalid property value fsBold (line %1)");
        row("other character set", "DEFAULT_CHARSET", "ANSI_CHARSET",
            "Error reading Form1.Font.Charset: Invalid property value ANSI_CHARSET (line %1)");
        row("zero font height", "Font.Height = -11", "Font.Height = 0",
            "Error reading Form1.Font.Height: Invalid property value 0 (line %1)");
        row("empty font name", "Font.Name = 'MS Sans Serif'", "Font.Name = ''",
            "Error reading Form1.Font.Name: Invalid property value '' (line %1)");
        row("no density", "PixelsPerInch = 96", "PixelsPerInch = 0",
            "Error reading Form1.PixelsPerInch: Invalid property value 0 (line %1)");
        row("creation before the controls", "OldCreateOrder = False", "OldCreateOrder = True",
            "Error reading Form1.OldCreateOrder: only the creation handler after construction is supported (line %1)");
        row("boolean as a number", "ParentShowHint = False", "ParentShowHint = 0",
            "Error reading SpinEdit1.ParentShowHint: Invalid property value 0 (line %1)");
        row("caption as a name", "Caption = 'Form1'", "Caption = Form1",
            "Error reading Form1.Caption: Invalid property value Form1 (line %1)");
        row("place as a text", "    Left = 16\n    Top = 72", "    Left = '16'\n    Top = 72",
            "Error reading Cal1.Left: Invalid property value '16' (line %1)");
        row("handler as a text", "OnCreate = FormCreate", "OnCreate = 'FormCreate'",
            "Error reading Form1.OnCreate: Invalid property value 'FormCreate' (line %1)");
        row("handler on a grid", "    StartOfWeek = 0\n    TabOrder = 5", "    OnChange = OnChange\n    TabOrder = 5",
            "Error reading Cal5.OnChange: Property OnChange does not exist (line %1)");
        row("tab order on a label", "    Caption = 'Май'", "    TabOrder = 1",
            "Error reading Label9.TabOrder: Property TabOrder does not exist (line %1)");
    }

    void descriptionFailures() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        TForm1 form;
        try {
            calendar_window::applyFormDescription(form, descriptionWith(from, to).toUtf8());
            QFAIL("accepted");
        } catch (const EReadError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }

    // The year field's event is connected by name once the window is read; set twice, it
    // runs its last handler only (FormCreate would put today's year back).
    void anEventRunsItsLastHandler() {
        month_grid::setTodayProvider([] { return day(2025, 3, 15); });
        TForm1 form;
        calendar_window::applyFormDescription(
            form, descriptionWith("OnChange = OnChange", "OnChange = FormCreate\n    OnChange = OnChange").toUtf8());
        form.SpinEdit1->setValue(2030);
        QCOMPARE(form.SpinEdit1->text(), QStringLiteral("2030"));
        for (const TCalendar* grid : form.grids())
            QCOMPARE(grid->model().Year(), 2030);
    }

    void missingDescription() {
        try {
            calendar_window::findResource(QStringLiteral("TFORM2"));
            QFAIL("found");
        } catch (const EResNotFound& e) {
            QCOMPARE(QString::fromStdString(e.what()), QStringLiteral("Resource TFORM2 not found"));
            const QString box = TApplication::startupFailure(std::current_exception(), QStringLiteral("yearcal"));
            QVERIFY(box.startsWith(QStringLiteral("Exception EResNotFound in module yearcal at ")));
            QVERIFY(box.endsWith(QStringLiteral(".\r\nResource TFORM2 not found.\r\n")));
        }
    }

    void errorBoxTexts() {
        create(day(2025, 3, 15));
        boxes_.clear();
        app_->ShowException(std::make_exception_ptr(EConvertError("Invalid argument to date encode")));
        app_->ShowException(std::make_exception_ptr(Exception("Why?")));
        app_->ShowException(std::make_exception_ptr(std::runtime_error("bad")));
        QCOMPARE(boxes_.size(), 3);
        QCOMPARE(boxes_[0], QStringLiteral("yearcal|Invalid argument to date encode."));
        QCOMPARE(boxes_[1], QStringLiteral("yearcal|Why?."));
        QVERIFY(boxes_[2].startsWith(QStringLiteral("Application Error|Exception std::runtime_error in module yearcal at ")));
        QVERIFY(boxes_[2].endsWith(QStringLiteral("bad.\r\n")));
    }

    // Once the application object is gone there is no box: errors become critical
    // messages in the program's logging category, which Qt's message handler prints.
    void errorsWithoutTheBoxAreLogged() {
        create(day(2025, 3, 15));
        app_.reset();
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                logged << QStringLiteral("%1 %2 %3").arg(QLatin1String(context.category)).arg(type).arg(message);
            });
        foundation::reportError(std::make_exception_ptr(EConvertError("Invalid argument to date encode")));
        foundation::reportError(std::make_exception_ptr(std::runtime_error("bad")));
        qInstallMessageHandler(previous);
        QCOMPARE(logged, (QStringList{QStringLiteral("yearcal %1 EConvertError: Invalid argument to date encode").arg(QtCriticalMsg),
                                      QStringLiteral("yearcal %1 std::runtime_error: bad").arg(QtCriticalMsg)}));
        QVERIFY(boxes_.isEmpty());
    }

    void qtWindowsKeepThePlatformFonts() {
        // The window's font stands in as the application's; the error box and the edit
        // menu are Qt's windows, not the window's, and keep the platform's font.
        const QFont platform = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        TForm1* f = create(day(2025, 3, 15));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->font() != platform);

        QMessageBox box(QMessageBox::Critical, QStringLiteral("yearcal"), QStringLiteral("Why?."), QMessageBox::Ok, f);
        box.ensurePolished();   // as showing it does: Qt gives a window its class's font then
        QCOMPARE(box.font(), platform);
        for (const QLabel* label : box.findChildren<QLabel*>())
            QCOMPARE(label->font(), platform);

        // A class font the platform gave stays too.
        QCOMPARE(QApplication::font("QPushButton"), themedButtons_);

        QWidget* editBox = const_cast<QLineEdit*>(f->SpinEdit1->lineEdit());
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), editBox->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editBox, &menuEvent);
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QCOMPARE(menu->font(), platform);
        menu->close();
    }

    // The names are chosen for the header cells as the window scales them: German "Mo" is
    // a pixel too wide for the cell at 96 dpi, not for the one at 120 dpi.
    void weekdayNamesFitTheScaledHeaderCell_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QString>("sunday");
        QTest::addColumn<QString>("monday");
        QTest::newRow("96 dpi") << 96 << 13 << QSize(17, 11) << "S" << "M";
        QTest::newRow("120 dpi") << 120 << 16 << QSize(21, 14) << "So" << "Mo";
    }
    void weekdayNamesFitTheScaledHeaderCell() {
        QFETCH(int, dpi);
        QFETCH(int, textHeight);
        QFETCH(QSize, cell);
        QFETCH(QString, sunday);
        QFETCH(QString, monday);
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "de_DE.UTF-8");
        month_grid::setTodayProvider([] { return day(2025, 3, 15); });
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        app_->loadLocaleSettings();
        app_->screenDpi = [dpi] { return dpi; };
        app_->textHeight = [textHeight](const QFont&) { return textHeight; };
        TForm1* form = app_->CreateForm();
        if (saved.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", saved);
        QCOMPARE(calendar_window::headerCellOf(*form).size, cell);
        QCOMPARE(QString::fromStdString(month_grid::shortDayNames()[0]), sunday);
        QCOMPARE(QString::fromStdString(month_grid::shortDayNames()[1]), monday);
        QCOMPARE(QString::fromStdString(form->Cal1->model().cellText(1, 0)), monday);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
