// SPDX-License-Identifier: GPL-3.0-or-later
// The year calendar window as a screen reader sees it: the year field a spin box, each
// month grid a 7 x 7 table of named cells, and changes announced as they happen.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "app/tapplication.hpp"
#include "calendar_window/unit1.hpp"
#include "month_grid/tcalendar.hpp"
#include "month_grid/today.hpp"
#include "month_grid/weekday_names.hpp"
#include "year_field/tspinedit.hpp"

#include "platform_accessibility.hpp"

namespace {

// The names the grids' header rows show in these tests, Sunday first.
const month_grid::WeekdayNames kRussianShortDays{"вс", "пн", "вт", "ср", "чт", "пт", "сб"};

QStringList recorded;
// The same, only what the window's own code tells: events about its controls and their
// cells, but for a control's own focus moves, which Qt's widgets report themselves (and
// newer Qt hands to the handler even while no reader listens, as it does the edit box's
// text events).
QStringList recordedOwn;

QString eventName(QAccessible::Event type) {
    switch (type) {
    case QAccessible::Focus: return QStringLiteral("Focus");
    case QAccessible::Selection: return QStringLiteral("Selection");
    case QAccessible::SelectionRemove: return QStringLiteral("SelectionRemove");
    case QAccessible::TableModelChanged: return QStringLiteral("TableModelChanged");
    case QAccessible::ValueChanged: return QStringLiteral("ValueChanged");
    case QAccessible::DescriptionChanged: return QStringLiteral("DescriptionChanged");
    case QAccessible::NameChanged: return QStringLiteral("NameChanged");
    default: return QStringLiteral("event%1").arg(int(type));
    }
}

// "Cal3 Selection 26", "SpinEdit1 ValueChanged 2026", "Cal1 TableModelChanged reset";
// an event of a grid cell, which has no object of its own, as "Cal3 NameChanged 27".
void recordEvent(QAccessibleEvent* event) {
    const QObject* object = event->object();
    QAccessibleInterface* cell = object ? nullptr : event->accessibleInterface();
    QAccessibleInterface* table = cell && cell->tableCellInterface() ? cell->parent() : nullptr;
    if (table) {
        recorded << table->object()->objectName() + u' ' + eventName(event->type()) + u' ' +
                        QString::number(table->indexOfChild(cell));
        recordedOwn << recorded.last();
        return;
    }
    QString line = (object ? object->objectName() : QStringLiteral("?")) + u' ' + eventName(event->type());
    if (event->type() == QAccessible::ValueChanged)
        line += u' ' + static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    else if (event->type() == QAccessible::TableModelChanged)
        line += static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType() ==
                        QAccessibleTableModelChangeEvent::ModelReset
                    ? QStringLiteral(" reset") : QStringLiteral(" other");
    else if (event->child() >= 0)
        line += u' ' + QString::number(event->child());
    recorded << line;
    const bool control = qobject_cast<const TCalendar*>(object) || qobject_cast<const TSpinEdit*>(object) ||
                         qobject_cast<const TForm1*>(object);
    if (control && !(event->type() == QAccessible::Focus && event->child() < 0))
        recordedOwn << line;
}

// Whether `expected` occurs in `events` in this order (other events may come between).
bool inOrder(const QStringList& events, const QStringList& expected) {
    qsizetype from = 0;
    for (const QString& e : expected) {
        from = events.indexOf(e, from);
        if (from < 0)
            return false;
        ++from;
    }
    return true;
}

int cellIndex(int row, int col) { return row * 7 + col; }

// A name with every space character as a plain space. Locale data puts a no-break
// space in dates ("15 марта 2025 г.", U+00A0 or U+202F by its version); a reader says
// them alike, and the tests compare what is said.
QString spacesFolded(QString name) {
    for (QChar& c : name)
        if (c.isSpace())
            c = u' ';
    return name;
}
QStringList spacesFolded(QStringList names) {
    for (QString& name : names)
        name = spacesFolded(name);
    return names;
}

// The names of a grid's 49 cells as a screen reader reads them (which creates the cells).
QStringList cellNames(TCalendar* grid) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QStringList names;
    for (int i = 0; i < table->childCount(); ++i)
        names << table->child(i)->text(QAccessible::Name);
    return names;
}

// Whether an object is a pure layout container: a client area without a name of its own
// whose children are all named controls or containers like it (the window's scroll area,
// its viewport and the area that holds the controls).
bool isLayoutContainer(QAccessibleInterface* iface) {
    if (iface->role() != QAccessible::Client || iface->childCount() == 0 || iface->state().focusable)
        return false;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child->text(QAccessible::Name).isEmpty() && !isLayoutContainer(child))
            return false;
    }
    return true;
}

// A grid cell that shows nothing: no day of the month falls on it.
bool isBlankCell(QAccessibleInterface* iface) {
    QAccessibleTableCellInterface* cell = iface->tableCellInterface();
    auto* grid = cell ? qobject_cast<TCalendar*>(cell->table()->object()) : nullptr;
    return grid && cell->rowIndex() > 0 &&
           grid->model().cellDay(cell->columnIndex(), cell->rowIndex()) == 0;
}

// Every object below `root` that has no name, as "role path" lines, except layout
// containers and blank cells (which screen readers call blank themselves).
QStringList unnamedObjects(QAccessibleInterface* root, const QString& path = {}) {
    QStringList found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        const QString name = child->text(QAccessible::Name);
        const QString here = path + u'/' +
                             (child->object() ? child->object()->objectName() : QString::number(i));
        if (name.isEmpty() && !isLayoutContainer(child) && !isBlankCell(child))
            found << QStringLiteral("role %1 at %2").arg(int(child->role())).arg(here);
        found += unnamedObjects(child, here);
    }
    return found;
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TApplication> app_;
    TForm1* form_ = nullptr;

    TCalendar* grid(const QString& name) const { return form_->findChild<TCalendar*>(name); }

    void showAndActivate() {
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QAccessible::installUpdateHandler(&recordEvent);
        setPlatformAccessibilityActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init() {
        month_grid::setTodayProvider([] { return month_grid::encodeUnchecked(2025, 3, 15); });
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        app_->screenDpi = [] { return 96; };
        app_->showBox = [](const TApplication::Box& box) { QFAIL(qPrintable(box.text)); };
        form_ = app_->CreateForm();
        month_grid::setShortDayNames(kRussianShortDays);
        recorded.clear();
    }

    void cleanup() {
        app_.reset();
        form_ = nullptr;
        month_grid::setTodayProvider({});
        month_grid::setShortDayNames(month_grid::defaultShortDayNames());
        setPlatformAccessibilityActive(true);
    }

    void windowIsAWindowNamedByItsTitle() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
        QCOMPARE(window->parent()->role(), QAccessible::Application);
        // Its one child lays out the controls, as before.
        QCOMPARE(window->childCount(), 1);
    }

    void yearFieldIsASpinBox() {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form_->SpinEdit1);
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Год:"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("2025"));
        QVERIFY(field->state().editable);
        QVERIFY(!field->state().readOnly);
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), form_->findChild<QObject*>("Label13"));

        QAccessibleValueInterface* value = field->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 2025);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 9999);
        QCOMPARE(value->minimumStepSize().toInt(), 1);

        // The text interface of a line edit: characters where the edit box draws them.
        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 4);
        QCOMPARE(text->text(1, 3), QStringLiteral("02"));
        text->setSelection(0, 1, 3);
        QCOMPARE(form_->SpinEdit1->lineEdit()->selectedText(), QStringLiteral("02"));
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(1, 3));
        for (int i = 0; i < 4; ++i) {
            const QRect r = text->characterRect(i);
            QVERIFY(r.width() > 2);
            QCOMPARE(text->offsetAtPoint(r.center()), i);
            // One pixel into a character, the edit box's own caret lands before it.
            auto* box = form_->SpinEdit1->findChild<QLineEdit*>();   // its edit box
            QCOMPARE(box->cursorPositionAt(box->mapFromGlobal(r.topLeft() + QPoint(1, r.height() / 2))), i);
        }
    }

    // The field's edit box is part of the spin box, not an object of its own, and the
    // button pair only a mouse aid: the reader finds no child objects in the field.
    void yearFieldEditBoxIsNoChild() {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form_->SpinEdit1);
        QCOMPARE(field->childCount(), 0);
        QAccessibleInterface* box =
            QAccessible::queryAccessibleInterface(const_cast<QLineEdit*>(form_->SpinEdit1->lineEdit()));
        QCOMPARE(field->indexOfChild(box), -1);
        const QPoint textArea = form_->SpinEdit1->mapToGlobal(QPoint(5, 5));
        QVERIFY(!field->childAt(textArea.x(), textArea.y()));
    }

    // A value written by an assistive tool is a write of Value: clamped, and the window
    // follows it.
    void yearFieldValueWrites_data() {
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("text");
        QTest::newRow("a year") << QVariant(2030) << "2030";
        QTest::newRow("below the range") << QVariant(0) << "1";
        QTest::newRow("above the range") << QVariant(123456) << "9999";
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << "2025";
    }
    void yearFieldValueWrites() {
        QFETCH(QVariant, written);
        QFETCH(QString, text);
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(form_->SpinEdit1)->valueInterface();
        value->setCurrentValue(written);
        QCOMPARE(form_->SpinEdit1->text(), text);
        QCOMPARE(value->currentValue().toInt(), text.toInt());
        for (TCalendar* g : form_->grids())
            QCOMPARE(g->model().Year(), text.toInt());
    }

    void gridCells_data() {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<bool>("selected");
        const auto row = [](const char* tag) -> QTestData& { return QTest::newRow(tag); };
        row("Sunday header") << "Cal3" << 0 << 0 << "вс" << false << false;
        row("Saturday header") << "Cal3" << 0 << 6 << "сб" << false << false;
        row("empty before March 1") << "Cal3" << 1 << 0 << "" << false << false;
        row("March 1") << "Cal3" << 1 << 6 << "суббота, 1 марта 2025 г." << true << false;
        row("March 15, selected") << "Cal3" << 3 << 6 << "суббота, 15 марта 2025 г." << true << true;
        row("March 31") << "Cal3" << 6 << 1 << "понедельник, 31 марта 2025 г." << true << false;
        row("empty after March 31") << "Cal3" << 6 << 2 << "" << false << false;
        row("June 1") << "Cal6" << 1 << 0 << "воскресенье, 1 июня 2025 г." << true << false;
        row("June 15, selected") << "Cal6" << 3 << 0 << "воскресенье, 15 июня 2025 г." << true << true;
        row("empty last week of June") << "Cal6" << 6 << 0 << "" << false << false;
        row("February 28") << "Cal2" << 5 << 5 << "пятница, 28 февраля 2025 г." << true << false;
    }
    void gridCells() {
        QFETCH(QString, gridName);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, name);
        QFETCH(bool, selectable);
        QFETCH(bool, selected);
        showAndActivate();
        TCalendar* g = grid(gridName);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), 49);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 7);
        QCOMPARE(t->columnCount(), 7);

        QAccessibleInterface* cell = t->cellAt(row, col);
        QVERIFY(cell);
        QCOMPARE(cell, table->child(cellIndex(row, col)));
        QCOMPARE(table->indexOfChild(cell), cellIndex(row, col));
        QCOMPARE(cell->parent(), table);
        QCOMPARE(cell->role(), row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell);
        QCOMPARE(spacesFolded(cell->text(QAccessible::Name)), name);
        QCOMPARE(bool(cell->state().selectable), selectable);
        QCOMPARE(bool(cell->state().selected), selected);
        QVERIFY(!cell->state().focused);   // the year field has the focus

        QAccessibleTableCellInterface* c = cell->tableCellInterface();
        QVERIFY(c);
        QCOMPARE(c->rowIndex(), row);
        QCOMPARE(c->columnIndex(), col);
        QCOMPARE(c->isSelected(), selected);
        QCOMPARE(c->table(), table);
        if (row > 0)
            QCOMPARE(c->columnHeaderCells(), QList<QAccessibleInterface*>{t->cellAt(0, col)});

        // The cell lies where the grid paints it, and is found there.
        const QRect painted = g->cellRect({col, row});
        QCOMPARE(cell->rect(), QRect(g->mapToGlobal(painted.topLeft()), painted.size()));
        QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }

    // Each grid is named by the month caption above it; the description adds the year.
    void gridNames_data() {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("Cal1") << "Cal1" << "Январь" << "январь 2025";
        QTest::newRow("Cal3") << "Cal3" << "Март" << "март 2025";
        QTest::newRow("Cal5") << "Cal5" << "Май" << "май 2025";
        QTest::newRow("Cal12") << "Cal12" << "Декабрь" << "декабрь 2025";
    }
    void gridNames() {
        QFETCH(QString, gridName);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid(gridName));
        QCOMPARE(table->text(QAccessible::Name), name);
        QCOMPARE(table->text(QAccessible::Description), description);
        QAccessibleInterface* caption = table->tableInterface()->caption();
        QVERIFY(caption);
        QCOMPARE(caption->text(QAccessible::Name), name);
    }

    void selectedCellFollowsTheFocus() {
        showAndActivate();
        TCalendar* g = form_->Cal3;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
        QAccessibleInterface* fifteenth = table->tableInterface()->cellAt(3, 6);
        QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{fifteenth});
        QCOMPARE(table->tableInterface()->selectedCellCount(), 1);
        QVERIFY(!fifteenth->state().focused);
        QVERIFY(!table->focusChild());

        g->setFocus(Qt::TabFocusReason);
        QVERIFY(fifteenth->state().focused);
        QCOMPARE(table->focusChild(), fifteenth);

        QTest::keyClick(g, Qt::Key_Left);
        QAccessibleInterface* fourteenth = table->tableInterface()->cellAt(3, 5);
        QCOMPARE(table->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{fourteenth});
        QVERIFY(fourteenth->state().focused && fourteenth->state().selected);
        QVERIFY(!fifteenth->state().focused && !fifteenth->state().selected);

        form_->SpinEdit1->setFocus(Qt::TabFocusReason);
        QVERIFY(!fourteenth->state().focused);
        QVERIFY(fourteenth->state().selected);
    }

    void announcements_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("expected");   // in this order
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("focus enters a grid")
            << "focus Cal3" << QStringList{"Cal3 Focus", "Cal3 Focus 27"}
            << QStringList{"Cal3 Selection 27", "Cal3 TableModelChanged reset"};
        QTest::newRow("Left moves the selection")
            << "focus Cal3, Left"
            << QStringList{"Cal3 SelectionRemove 27", "Cal3 Selection 26", "Cal3 Focus 26"}
            << QStringList{"Cal3 TableModelChanged reset"};
        QTest::newRow("Down moves the selection")
            << "focus Cal3, Down"
            << QStringList{"Cal3 SelectionRemove 27", "Cal3 Selection 34", "Cal3 Focus 34"}
            << QStringList{"Cal3 Selection 27"};
        QTest::newRow("Right at the last column moves nothing")
            << "focus Cal3, Right" << QStringList{"Cal3 Focus 27"}
            << QStringList{"Cal3 Selection 27", "Cal3 Selection 28", "Cal3 SelectionRemove 27"};
        QTest::newRow("a new year resets every grid")
            << "year 2026"
            << QStringList{"SpinEdit1 ValueChanged 2026", "Cal1 TableModelChanged reset",
                           "Cal3 TableModelChanged reset", "Cal3 DescriptionChanged",
                           "Cal3 SelectionRemove 27", "Cal3 Selection 21",
                           "Cal12 TableModelChanged reset"}
            << QStringList{"Cal3 Focus 21"};
        QTest::newRow("a new year renames the focused cell before it is told")
            << "focus Cal3, year 2026"
            << QStringList{"Cal3 Focus 27", "Cal3 NameChanged 21", "Cal3 Selection 21", "Cal3 Focus 21"}
            << QStringList{};
        QTest::newRow("the same year announces nothing")
            << "year 2025" << QStringList{}
            << QStringList{"SpinEdit1 ValueChanged 2025", "Cal3 TableModelChanged reset",
                           "Cal3 NameChanged 27"};
    }
    void announcements() {
        QFETCH(QString, action);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        showAndActivate();
        for (TCalendar* g : form_->grids())
            QVERIFY(QAccessible::queryAccessibleInterface(g));   // known to the reader
        cellNames(form_->Cal3);   // and so are March's cells
        recorded.clear();

        for (const QString& step : action.split(QStringLiteral(", "))) {
            if (step == QLatin1String("focus Cal3"))
                form_->Cal3->setFocus(Qt::TabFocusReason);
            else if (step.startsWith(QLatin1String("year ")))
                form_->SpinEdit1->setValue(step.mid(5).toInt());
            else if (step == QLatin1String("Left"))
                QTest::keyClick(form_->Cal3, Qt::Key_Left);
            else if (step == QLatin1String("Right"))
                QTest::keyClick(form_->Cal3, Qt::Key_Right);
            else if (step == QLatin1String("Down"))
                QTest::keyClick(form_->Cal3, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        QVERIFY2(inOrder(recorded, expected), qPrintable(recorded.join(u'\n')));
        for (const QString& e : absent)
            QVERIFY2(!recorded.contains(e), qPrintable(e + u'\n' + recorded.join(u'\n')));
    }

    // Cells keep their objects when the grid shows other days: every cell whose name a
    // reader has read and which now has another tells its new name, once, and no other
    // cell says anything (April's cells were handed out but never read).
    void renamedCells_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("renamed");     // among the cells told (sample)
        QTest::addColumn<QStringList>("unchanged");   // never told (sample)
        QTest::newRow("a new year") << "year 2026"
            << QStringList{"пятница, 20 марта 2026 г.", "воскресенье, 1 марта 2026 г.", ""}
            << QStringList{"вс", "сб"};
        QTest::newRow("the same year") << "year 2025" << QStringList{}
            << QStringList{"вс", "суббота, 15 марта 2025 г."};
        QTest::newRow("another month") << "month 4"
            << QStringList{"вторник, 1 апреля 2025 г.", "среда, 30 апреля 2025 г."}
            << QStringList{"вс", "сб"};
        QTest::newRow("weeks from Monday") << "week start 1"
            << QStringList{"пн", "вс", "суббота, 1 марта 2025 г.", "понедельник, 31 марта 2025 г."}
            << QStringList{};
    }
    void renamedCells() {
        QFETCH(QString, change);
        QFETCH(QStringList, renamed);
        QFETCH(QStringList, unchanged);
        showAndActivate();
        TCalendar* g = form_->Cal3;
        const QStringList before = spacesFolded(cellNames(g));
        QAccessibleInterface* april = QAccessible::queryAccessibleInterface(form_->Cal4);
        for (int i = 0; i < april->childCount(); ++i)
            QVERIFY(april->child(i));
        recorded.clear();

        const int value = change.section(u' ', -1).toInt();
        if (change.startsWith(QLatin1String("year ")))
            form_->SpinEdit1->setValue(value);
        else if (change.startsWith(QLatin1String("month ")))
            g->model().setMonth(value);
        else if (change.startsWith(QLatin1String("week start ")))
            g->model().setStartOfWeek(value);
        QCoreApplication::processEvents();

        const QStringList after = spacesFolded(cellNames(g));
        QStringList expected, told;
        for (int i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                expected << QStringLiteral("Cal3 NameChanged %1").arg(i);
        for (const QString& e : std::as_const(recorded))
            if (e.contains(QLatin1String(" NameChanged ")))
                told << e;
        QCOMPARE(told, expected);
        for (const QString& name : renamed) {
            QVERIFY2(after.contains(name), qPrintable(name));
            QVERIFY2(told.contains(QStringLiteral("Cal3 NameChanged %1").arg(after.indexOf(name))),
                     qPrintable(name));
        }
        for (const QString& name : unchanged)
            QCOMPARE(after.indexOf(name), before.indexOf(name));
    }

    // Everything in the window a reader can reach has a name, but for the containers
    // that only lay controls out and the grid cells no day falls on.
    void noUnnamedObjects_data() {
        QTest::addColumn<int>("year");
        QTest::newRow("2025") << 2025;
        QTest::newRow("2026") << 2026;
    }
    void noUnnamedObjects() {
        QFETCH(int, year);
        showAndActivate();
        form_->SpinEdit1->setValue(year);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_);
        QVERIFY(!window->text(QAccessible::Name).isEmpty());
        const QStringList unnamed = unnamedObjects(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        // The year field's button pair is not among its parts.
        QCOMPARE(QAccessible::queryAccessibleInterface(form_->SpinEdit1)->childCount(), 0);
    }

    // A screen reader started after the window was built finds the same interfaces.
    void readerStartingLater() {
        app_.reset();
        setPlatformAccessibilityActive(false);
        app_ = std::make_unique<TApplication>(QStringLiteral("/usr/bin/yearcal"));
        app_->screenDpi = [] { return 96; };
        form_ = app_->CreateForm();
        setPlatformAccessibilityActive(true);
        QCOMPARE(QAccessible::queryAccessibleInterface(form_->SpinEdit1)->role(), QAccessible::SpinBox);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form_->Cal3);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(spacesFolded(table->tableInterface()->cellAt(3, 6)->text(QAccessible::Name)),
                 QStringLiteral("суббота, 15 марта 2025 г."));
    }

    // No assistive tool: the grids and the field send nothing at all.
    void silentWithoutAReader() {
        showAndActivate();
        setPlatformAccessibilityActive(false);
        QVERIFY(!QAccessible::isActive());
        recordedOwn.clear();
        form_->Cal3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form_->Cal3, Qt::Key_Down);
        form_->SpinEdit1->setValue(2026);
        QCoreApplication::processEvents();
        QCOMPARE(form_->Cal3->model().Year(), 2026);
        QVERIFY2(recordedOwn.isEmpty(), qPrintable(recordedOwn.join(u'\n')));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
