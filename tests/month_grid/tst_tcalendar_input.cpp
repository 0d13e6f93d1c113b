// SPDX-License-Identifier: GPL-3.0-or-later
// Picking a day with the mouse, the keyboard and the wheel, in the layouts of March 2025
// (day 1 in column 6, 31 days over six rows) and June 2025 (day 1 in column 0, row 6 empty).
#include <QCursor>
#include <QTest>
#include <QWheelEvent>

#include "grid_fixture.hpp"

using namespace gridtest;
using month_grid::GridCell;

// Drives a real TCalendar in a shown window with synthetic mouse, key and wheel events, then
// compares the model's selected cell, its Day and the number of callbacks raised. A test first
// calls setUpGrid, which rebuilds the window and zeroes the counters, then sends input through the
// small helpers and reads the results back from the model. The selected cell and Day are checked
// apart because a mouse press or drag moves only the cell and the release writes Day, while a key
// or wheel step changes both at once. GridCell travels through the data tables as a column type,
// so it has to be registered as a metatype before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(GridCell)

class TCalendarInputTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, but init and cleanup around each data row, so every row gets
    // its own window. A slot whose name ends in _data fills the table for the slot without that
    // ending.
    void initTestCase();
    void init();
    void cleanup();
    void press_data();
    void press();
    void pressAfterTheFieldsFocusOut();
    void pressDroppedWhenTheFocusGoesElsewhere();
    void drag_data();
    void drag();
    void autoStep_data();
    void autoStep();
    void doubleClick_data();
    void doubleClick();
    void cancelEndsTheDragWithoutAClick_data();
    void cancelEndsTheDragWithoutAClick();
    void keys_data();
    void keys();
    void autoRepeatedKeysEachCount();
    void tabIsNotTaken();
    void keyEvents();
    void wheel_data();
    void wheel();
    void readOnlyRefusesTheUser_data();
    void readOnlyRefusesTheUser();
    void focusAndChangeEvents();

private:
    // Builds the window, holds (2025, month, day) in the grid and counts its clicks.
    void setUpGrid(int month, int day);
    // Points are client coordinates, as in the tables; fromClient converts them to the widget
    // coordinates that QTest expects. The same holds for releaseAt and moveTo.
    void pressAt(QPoint client, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
    void releaseAt(QPoint client, Qt::MouseButton button = Qt::LeftButton);
    void moveTo(QPoint client);
    void sendWheel(int delta, bool* accepted = nullptr);

    // Owns the window. It is filled by setUpGrid and emptied by cleanup, so it is null between
    // tests.
    std::unique_ptr<GridWindow> w_;
    // Borrowed from w_ and valid only as long as w_ holds its window.
    TCalendar* grid_ = nullptr;
    // Raised by the callbacks that setUpGrid installs. A test that assigns its own OnClick
    // replaces that callback, and this counter then stays at 0.
    int clicks_ = 0;
    int dblClicks_ = 0;
};

// Fixes the default locale for the whole run, so that locale-dependent results do not vary with
// the machine's settings.
void TCalendarInputTest::initTestCase() { QLocale::setDefault(QLocale::c()); }

// The short day names are set through a free function and not through a grid, so they are put back
// before each row instead of relying on a new window to reset them.
void TCalendarInputTest::init() { month_grid::setShortDayNames(month_grid::defaultShortDayNames()); }

void TCalendarInputTest::cleanup() {
    // Cleared before the window goes, so the borrowed pointer never outlives the grid it points
    // to.
    grid_ = nullptr;
    w_.reset();
}

void TCalendarInputTest::setUpGrid(int month, int day) {
    w_ = std::make_unique<GridWindow>();
    grid_ = w_->grid;
    // The dates are written before the callbacks are installed, so nothing raised by this
    // preparation can reach the counters.
    setDate(grid_->model(), 2025, month, day);
    setDate(w_->other->model(), 2025, month, day);
    clicks_ = dblClicks_ = 0;
    // The lambda captures this and stays installed on the grid until cleanup destroys the window.
    // QCOMPARE returns from the lambda on a mismatch, so a click with the wrong sender is reported
    // and not counted.
    grid_->OnClick = [this](TCalendar* sender) {
        QCOMPARE(sender, grid_);
        ++clicks_;
    };
    grid_->OnDblClick = [this](TCalendar*) { ++dblClicks_; };
    QVERIFY(w_->show());
}

void TCalendarInputTest::pressAt(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QTest::mousePress(grid_, button, mods, fromClient(client.x(), client.y()));
}

void TCalendarInputTest::releaseAt(QPoint client, Qt::MouseButton button) {
    QTest::mouseRelease(grid_, button, {}, fromClient(client.x(), client.y()));
}

void TCalendarInputTest::moveTo(QPoint client) { QTest::mouseMove(grid_, fromClient(client.x(), client.y())); }

void TCalendarInputTest::sendWheel(int delta, bool* accepted) {
    const QPointF pos(20, 20);
    // The vertical angle delta carries the rotation: 120 is one notch, positive away from the user
    // and negative toward the user. The pixel delta stays null.
    QWheelEvent ev(pos, grid_->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    // Cleared first so that an accepted state afterwards can only come from the handling of the
    // event. sendEvent delivers synchronously, so the local event can be read right after the
    // call.
    ev.setAccepted(false);
    QApplication::sendEvent(grid_, &ev);
    if (accepted)
        *accepted = ev.isAccepted();
}

// ---- Presses --------------------------------------------------------------------

void TCalendarInputTest::press_data() {
    // The order of the columns must match the order of the << values in the rows below, and the
    // names must match those given to QFETCH in press().
    QTest::addColumn<int>("month");
    QTest::addColumn<QPoint>("at");   // client coordinates
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<GridCell>("selected");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("clicks");

    // The points fit cells 18 wide and 12 high, grid line included, with row 0 as the header. (60,
    // 50) gives column 60 / 18 = 3 and row 50 / 12 = 4. The day is (row - 1) * 7 + column + 1,
    // less the column of day 1: in March 21 + 3 + 1 - 6 = 19.
    const int left = Qt::LeftButton, none = Qt::NoModifier;
    // March 2025, held day 15 at column 6, row 3.
    QTest::newRow("a day") << 3 << QPoint(60, 50) << left << none << GridCell{3, 4} << 19 << 1;
    QTest::newRow("with Shift") << 3 << QPoint(60, 50) << left << int(Qt::ShiftModifier) << GridCell{3, 4} << 19 << 1;
    // A grid line belongs to the cell before it: x = 17 is still column 0, as 18 would be the
    // first pixel of column 1. The next row shows the same for y = 47, which still counts as row
    // 3.
    QTest::newRow("line after column 0") << 3 << QPoint(17, 40) << left << none << GridCell{0, 3} << 9 << 1;
    QTest::newRow("line under row 3") << 3 << QPoint(40, 47) << left << none << GridCell{2, 3} << 11 << 1;
    // (20, 15) is column 1, row 1, ahead of day 1 in column 6. The selection and Day stay at 15,
    // yet the release raises the click.
    QTest::newRow("empty cell: no move, still a click") << 3 << QPoint(20, 15) << left << none << GridCell{6, 3} << 15 << 1;
    QTest::newRow("header row") << 3 << QPoint(60, 5) << left << none << GridCell{6, 3} << 15 << 0;
    QTest::newRow("header line") << 3 << QPoint(60, 11) << left << none << GridCell{6, 3} << 15 << 0;
    // Row 6 covers y = 72 to 83, so 84 lies just past the body and the press is treated like one
    // on the header: focus, but no click.
    QTest::newRow("bottom pixel row") << 3 << QPoint(60, 84) << left << none << GridCell{6, 3} << 15 << 0;
    QTest::newRow("right button") << 3 << QPoint(60, 50) << int(Qt::RightButton) << none << GridCell{6, 3} << 15 << 0;
    QTest::newRow("middle button") << 3 << QPoint(60, 50) << int(Qt::MiddleButton) << none << GridCell{6, 3} << 15 << 0;
    // June 2025, held day 15 at column 0, row 3.
    QTest::newRow("June: last day") << 6 << QPoint(20, 60) << left << none << GridCell{1, 5} << 30 << 1;
    // (20, 75) is column 1, row 6, which would be day 37. June has no such day, so the held day
    // stays and only the click is raised.
    QTest::newRow("June: empty row 6") << 6 << QPoint(20, 75) << left << none << GridCell{0, 3} << 15 << 1;
}

// Every press takes the focus; only a left press on a body cell selects and clicks.
void TCalendarInputTest::press() {
    QFETCH(int, month);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(GridCell, selected);
    QFETCH(int, day);
    QFETCH(int, clicks);
    setUpGrid(month, 15);
    // The focus has to start on another control, or the check after the press would not show that
    // the press moved it.
    QVERIFY(w_->field->hasFocus());

    const auto b = Qt::MouseButton(button);
    pressAt(at, b, Qt::KeyboardModifiers(modifiers));
    QVERIFY(grid_->hasFocus());
    QCOMPARE(grid_->model().selectedCell(), selected);
    QCOMPARE(grid_->model().Day(), 15);   // the day is written at the release
    releaseAt(at, b);
    // The selection must be the same before and after the release: letting go at the same point
    // writes Day from the selected cell but moves nothing.
    QCOMPARE(grid_->model().selectedCell(), selected);
    QCOMPARE(grid_->model().Day(), day);
    QCOMPARE(clicks_, clicks);
    QVERIFY(!grid_->isSelecting());
}

// The focus change runs first: a re-layout done by the field's focusOutEvent decides
// which day is under the pointer.
void TCalendarInputTest::pressAfterTheFieldsFocusOut() {
    setUpGrid(3, 15);
    struct OnFocusOut : QObject {
        TCalendar* grid;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusOut)
                grid->model().setMonth(6);
            // Returning false lets the field handle its own focusOutEvent as usual; the filter
            // only adds the month change to it.
            return false;
        }
    } onFocusOut;
    onFocusOut.grid = grid_;
    // The filter is a local object and the field lives until cleanup. Qt drops a filter when its
    // object is destroyed, so nothing dangles after the test returns.
    w_->field->installEventFilter(&onFocusOut);

    const QPoint firstCell(8, 17);   // empty in March, day 1 in June
    pressAt(firstCell);
    releaseAt(firstCell);
    QCOMPARE(grid_->model().Month(), 6);
    // Had the cell been looked up before the focus change, (8, 17) would have hit an empty March
    // cell and 15 would have stayed selected. Day 1 proves that the June layout was used.
    QCOMPARE(grid_->model().selectedCell(), (GridCell{0, 1}));
    QCOMPARE(grid_->model().Day(), 1);
    QCOMPARE(clicks_, 1);
}

// When the focusOutEvent of the control that had the focus sends it elsewhere, the
// grid is not the active control after the focus change, and the press is dropped.
void TCalendarInputTest::pressDroppedWhenTheFocusGoesElsewhere() {
    setUpGrid(3, 15);
    struct SendFocusElsewhere : QObject {
        QWidget* target;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusOut)
                target->setFocus(Qt::OtherFocusReason);
            return false;
        }
    } sendElsewhere;
    // The target must be set before the filter is installed, because the filter uses the pointer
    // on the first FocusOut.
    sendElsewhere.target = w_->other;
    w_->field->installEventFilter(&sendElsewhere);

    pressAt(QPoint(60, 50));
    // Limits the redirection to this one press, so later focus changes run undisturbed.
    w_->field->removeEventFilter(&sendElsewhere);
    // The scenario depends on Qt letting the nested setFocus win. Where the grid ends up with the
    // focus anyway, the condition under test never arose, so the test is skipped and not failed.
    if (w_->window.focusWidget() == grid_)
        QSKIP("Qt kept the focus on the pressed grid; nothing to drop");
    QVERIFY(!grid_->isSelecting());
    // The release of a dropped press must do nothing either: day 19 lies under the pointer, but
    // the selection stays on 15 and no click is raised.
    releaseAt(QPoint(60, 50));
    QCOMPARE(grid_->model().selectedCell(), (GridCell{6, 3}));
    QCOMPARE(clicks_, 0);
}

// ---- Drags ----------------------------------------------------------------------

void TCalendarInputTest::drag_data() {
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<GridCell>("selectedBeforeRelease");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("clicks");

    // March 2025, held day 15. Day 10 is column 1, row 3; day 12 is column 3, row 3.
    const QPoint day10(20, 40), day12(56, 40);
    QTest::newRow("press 10, release 12") << day10 << QList<QPoint>{day12} << day12 << GridCell{3, 3} << 12 << 1;
    // Without any move the selection is still on 10 just before the release, yet Day becomes 12:
    // the release first selects the cell under its own point and then writes the day.
    QTest::newRow("release point counts as a move") << day10 << QList<QPoint>{} << day12 << GridCell{1, 3} << 12 << 1;
    QTest::newRow("over the header nothing happens") << day10 << QList<QPoint>{day12, QPoint(90, 5)} << QPoint(90, 5)
                                                     << GridCell{3, 3} << 12 << 1;
    QTest::newRow("release outside the grid") << day10 << QList<QPoint>{day12, QPoint(300, 40)} << QPoint(300, 40)
                                              << GridCell{3, 3} << 12 << 1;
    QTest::newRow("from an empty cell onto a day") << QPoint(20, 15) << QList<QPoint>{day12} << day12
                                                   << GridCell{3, 3} << 12 << 1;
    // (56, 80) is column 3, row 6, which would be March 33. The drag keeps the last real day it
    // passed, 12, and the release writes that one.
    QTest::newRow("over empty cells the selection stays") << day10 << QList<QPoint>{day12, QPoint(56, 80)}
                                                          << QPoint(56, 80) << GridCell{3, 3} << 12 << 1;
    // A press on the header starts no selecting, so the later move and release over day 12 are
    // ignored.
    QTest::newRow("from the header: no drag") << QPoint(20, 5) << QList<QPoint>{day12} << day12
                                              << GridCell{6, 3} << 15 << 0;
}

void TCalendarInputTest::drag() {
    QFETCH(QPoint, pressAt);
    QFETCH(QList<QPoint>, moves);
    QFETCH(QPoint, releaseAt);
    QFETCH(GridCell, selectedBeforeRelease);
    QFETCH(int, day);
    QFETCH(int, clicks);
    setUpGrid(3, 15);

    // QFETCH declares a local named pressAt that hides the member function, hence the explicit
    // this. The same applies to releaseAt below.
    this->pressAt(pressAt);
    for (const QPoint& p : moves)
        moveTo(p);
    // Checked while the button is still down: the cell has followed the pointer, but Day and the
    // click wait for the release.
    QCOMPARE(grid_->model().selectedCell(), selectedBeforeRelease);
    QCOMPARE(grid_->model().Day(), 15);
    QCOMPARE(clicks_, 0);
    this->releaseAt(releaseAt);
    QCOMPARE(grid_->model().Day(), day);
    QCOMPARE(clicks_, clicks);
    QVERIFY(!grid_->isSelecting());
}

void TCalendarInputTest::autoStep_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("pointerRestsAt");   // client coordinates
    QTest::addColumn<GridCell>("stopsAt");
    QTest::addColumn<int>("day");

    // March: 23 is column 0, row 5; the cell above 2 is empty.
    QTest::newRow("over the header, up to an empty cell") << 3 << QPoint(8, 64) << QPoint(8, 5) << GridCell{0, 2} << 2;
    QTest::newRow("above the grid, up to row 1") << 6 << QPoint(8, 52) << QPoint(8, -40) << GridCell{0, 1} << 1;
    QTest::newRow("left, to column 0") << 3 << QPoint(56, 40) << QPoint(-10, 40) << GridCell{0, 3} << 9;
    // The pointer is level with row 3, so only the column changes: from 15 in column 0 it takes
    // six steps to 21 in column 6, where the body ends.
    QTest::newRow("right of the last line") << 6 << QPoint(8, 40) << QPoint(140, 40) << GridCell{6, 3} << 21;
    // From 9 (column 0, row 3): 17, 25, then column 3 of row 6 is empty and stays refused.
    QTest::newRow("diagonal, stops before an empty cell") << 3 << QPoint(8, 40) << QPoint(140, 100) << GridCell{2, 5}
                                                          << 25;
}

// The pointer rests outside the cells with the button held: every 60 ms the selection
// steps one cell toward it; Day follows only at the release.
void TCalendarInputTest::autoStep() {
    QFETCH(int, month);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, pointerRestsAt);
    QFETCH(GridCell, stopsAt);
    QFETCH(int, day);
    setUpGrid(month, 15);

    this->pressAt(pressAt);
    QVERIFY(grid_->isSelecting());
    // Places the real cursor and sends no move event to the grid, so the steps that follow come
    // from the timer while the pointer rests.
    QCursor::setPos(grid_->mapToGlobal(fromClient(pointerRestsAt.x(), pointerRestsAt.y())));
    // The target lies several steps away, so the comparison is retried. The longest row needs six
    // steps of 60 ms, well within the 2000 ms limit.
    QTRY_COMPARE_WITH_TIMEOUT(grid_->model().selectedCell(), stopsAt, 2000);
    // Reaching the cell is not enough: four more intervals pass to prove that the selection has
    // stopped there and was not merely passing through.
    QTest::qWait(4 * TCalendar::kAutoStepMs);
    QCOMPARE(grid_->model().selectedCell(), stopsAt);
    QCOMPARE(grid_->model().Day(), 15);
    QCOMPARE(clicks_, 0);
    // This point lies outside the body and selects nothing itself, so the release writes the day
    // that the steps arrived at.
    releaseAt(pointerRestsAt);
    QCOMPARE(grid_->model().Day(), day);
    QCOMPARE(clicks_, 1);
}

// Through the platform's own double-click recognition: press, release, then the
// second press arrives as a double click.
void TCalendarInputTest::doubleClick_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("dblClicks");

    // One click and one double click: the first press and release pick day 12 and raise OnClick,
    // and the second press raises OnDblClick without a further click.
    QTest::newRow("left: the first press picks the day") << int(Qt::LeftButton) << 12 << 1 << 1;
    QTest::newRow("right: only the focus") << int(Qt::RightButton) << 15 << 0 << 0;
}

void TCalendarInputTest::doubleClick() {
    QFETCH(int, button);
    QFETCH(int, day);
    QFETCH(int, clicks);
    QFETCH(int, dblClicks);
    setUpGrid(3, 15);

    // The events go to the window's native handle and not to the widget, so the point has to be in
    // window coordinates.
    const QPoint day12 = grid_->mapTo(&w_->window, fromClient(56, 40));
    QTest::mouseDClick(w_->window.windowHandle(), Qt::MouseButton(button), {}, day12);
    QVERIFY(grid_->hasFocus());
    QCOMPARE(grid_->model().Day(), day);
    QCOMPARE(clicks_, clicks);
    QCOMPARE(dblClicks_, dblClicks);
    QVERIFY(!grid_->isSelecting());
}

void TCalendarInputTest::cancelEndsTheDragWithoutAClick_data() {
    QTest::addColumn<QString>("cancel");
    // Each string selects one branch in the test body, so a new row needs a matching branch there;
    // otherwise nothing would be cancelled and the check of isSelecting() would fail.
    QTest::newRow("error report") << "error report";
    QTest::newRow("focus taken by another control") << "focus";
    QTest::newRow("another window activated") << "window";
    QTest::newRow("grid hidden") << "hide";
    QTest::newRow("grid disabled") << "disable";
}

void TCalendarInputTest::cancelEndsTheDragWithoutAClick() {
    QFETCH(QString, cancel);
    setUpGrid(3, 15);

    pressAt(QPoint(20, 40));   // 10
    moveTo(QPoint(56, 40));    // 12
    QVERIFY(grid_->isSelecting());
    // Without a parent this widget is a window of its own. Only the "window" row shows it, and it
    // is destroyed at the end of the test.
    QWidget box;
    if (cancel == "error report") {
        foundation::cancelMouseMode();   // what the error report does before showing its box
    } else if (cancel == "focus") {
        w_->field->setFocus(Qt::OtherFocusReason);
    } else if (cancel == "window") {
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    } else if (cancel == "hide") {
        grid_->hide();
    } else if (cancel == "disable") {
        grid_->setEnabled(false);
    }
    QVERIFY(!grid_->isSelecting());

    // The timer is stopped too: the pointer over the header steps nothing.
    QCursor::setPos(grid_->mapToGlobal(fromClient(56, 5)));
    QTest::qWait(4 * TCalendar::kAutoStepMs);
    // Cancelling does not roll the selection back: it stays on 12, where the drag had come, while
    // Day keeps 15. The late release neither writes the day nor clicks.
    QCOMPARE(grid_->model().selectedCell(), (GridCell{3, 3}));
    releaseAt(QPoint(56, 40));
    QCOMPARE(grid_->model().Day(), 15);
    QCOMPARE(clicks_, 0);
}

// ---- Keyboard -------------------------------------------------------------------

void TCalendarInputTest::keys_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("heldDay");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<GridCell>("selected");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("clicks");

    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // Where each key leads is worked out in the navigation tables; these rows prove that
    // every key code, the modifiers and the page sizes reach it, and what the grid does
    // with its answer. March 2025: 15 is column 6, row 3; 16 is column 0, row 4.
    QTest::newRow("Left") << 3 << 15 << int(Qt::Key_Left) << none << GridCell{5, 3} << 14 << 1;
    QTest::newRow("Right") << 3 << 16 << int(Qt::Key_Right) << none << GridCell{1, 4} << 17 << 1;
    QTest::newRow("Up") << 3 << 15 << int(Qt::Key_Up) << none << GridCell{6, 2} << 8 << 1;
    QTest::newRow("Down") << 3 << 15 << int(Qt::Key_Down) << none << GridCell{6, 4} << 22 << 1;
    QTest::newRow("Home") << 3 << 15 << int(Qt::Key_Home) << none << GridCell{0, 3} << 9 << 1;
    // The page is cut off at row 1: from 15 in row 3 the selection lands on row 1 of the same
    // column, which is March 1.
    QTest::newRow("Page Up") << 3 << 15 << int(Qt::Key_PageUp) << none << GridCell{6, 1} << 1 << 1;
    QTest::newRow("Page Down") << 3 << 16 << int(Qt::Key_PageDown) << none << GridCell{0, 6} << 30 << 1;
    QTest::newRow("Ctrl+Right") << 3 << 16 << int(Qt::Key_Right) << ctrl << GridCell{6, 4} << 22 << 1;
    // June 2025: 15 is column 0, row 3; row 6 is empty.
    QTest::newRow("End") << 6 << 15 << int(Qt::Key_End) << none << GridCell{6, 3} << 21 << 1;
    QTest::newRow("Shift+Down acts as Down") << 6 << 15 << int(Qt::Key_Down) << shift << GridCell{0, 4} << 22 << 1;
    QTest::newRow("clamped onto itself: not even a click") << 6 << 15 << int(Qt::Key_Home) << none << GridCell{0, 3} << 15 << 0;
    // Page Down from row 3 leads to row 6, which is empty in June. Unlike the clamped Home above,
    // the target is a different cell, so a click is raised although nothing moves.
    QTest::newRow("onto an empty cell: still a click") << 6 << 15 << int(Qt::Key_PageDown) << none << GridCell{0, 3} << 15 << 1;
    QTest::newRow("Enter changes nothing") << 6 << 15 << int(Qt::Key_Return) << none << GridCell{0, 3} << 15 << 0;
}

// A key that moves the selection writes the new day at once with one click; a target
// clamped onto the selected cell raises nothing; an empty target keeps the selection
// but still clicks.
void TCalendarInputTest::keys() {
    QFETCH(int, month);
    QFETCH(int, heldDay);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(GridCell, selected);
    QFETCH(int, day);
    QFETCH(int, clicks);
    setUpGrid(month, heldDay);
    grid_->setFocus(Qt::TabFocusReason);

    QTest::keyClick(grid_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid_->model().selectedCell(), selected);
    QCOMPARE(grid_->model().Day(), day);
    QCOMPARE(clicks_, clicks);
    // The arrow and page keys must be used up by the grid and not move the focus to a neighbouring
    // control.
    QVERIFY(grid_->hasFocus());
}

void TCalendarInputTest::autoRepeatedKeysEachCount() {
    setUpGrid(6, 1);
    grid_->setFocus(Qt::TabFocusReason);
    for (bool repeat : {false, true, true}) {
        // Built by hand because the auto-repeat flag has to be set, as for a key that is held
        // down. Each event moves one row: 1, 8, 15, 22, with a click for each of the three.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(grid_, &press);
    }
    QCOMPARE(grid_->model().Day(), 22);
    QCOMPARE(clicks_, 3);
}

void TCalendarInputTest::tabIsNotTaken() {
    setUpGrid(6, 15);
    grid_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid_, Qt::Key_Tab);
    // Tab moves the focus on to the next control and Shift+Tab brings it back, with neither the
    // selection nor the click count touched.
    QVERIFY(w_->other->hasFocus());
    QTest::keyClick(w_->other, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(grid_->hasFocus());
    QCOMPARE(grid_->model().selectedCell(), (GridCell{0, 3}));
    QCOMPARE(clicks_, 0);
}

// Key down, key press (for characters) and key up reach their callbacks with the sender.
void TCalendarInputTest::keyEvents() {
    setUpGrid(6, 15);
    grid_->setFocus(Qt::TabFocusReason);
    QStringList log;
    grid_->OnKeyDown = [&](TCalendar* s, int key, Qt::KeyboardModifiers) {
        QCOMPARE(s, grid_);
        // Key codes are logged in hexadecimal: 41 is Qt::Key_A, 1000013 is Qt::Key_Up and 1000010
        // is Qt::Key_Home.
        log << QString("down %1").arg(key, 0, 16);
    };
    grid_->OnKeyPress = [&](TCalendar* s, QChar c) {
        QCOMPARE(s, grid_);
        log << QString("press ") + c;
    };
    grid_->OnKeyUp = [&](TCalendar* s, int key, Qt::KeyboardModifiers) {
        QCOMPARE(s, grid_);
        log << QString("up %1").arg(key, 0, 16);
    };
    grid_->OnClick = [&](TCalendar*) { log << "click"; };
    QTest::keyClick(grid_, Qt::Key_A);
    QTest::keyClick(grid_, Qt::Key_Up);      // a move: down, click, up
    QTest::keyClick(grid_, Qt::Key_Home);    // at column 0: no click
    // The order counts as well as the content: OnKeyDown runs before the move and its click, and
    // OnKeyUp after them. The arrow and Home keys produce no character, so OnKeyPress stays silent
    // for them.
    QCOMPARE(log, (QStringList{"down 41", "press a", "up 41", "down 1000013", "click", "up 1000013",
                               "down 1000010", "up 1000010"}));
}

// ---- Wheel ----------------------------------------------------------------------

void TCalendarInputTest::wheel_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("heldDay");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<GridCell>("selected");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("clicks");

    // How rotations add up into notches is worked out in the navigation tables; these
    // rows prove the grid's side: the direction, the rest kept between events, each step
    // taken from where the last one ended, the ends of the body, the empty cell and the
    // focus. June 2025: 15 is column 0, row 3.
    QTest::newRow("one notch toward the user") << 6 << 15 << true << QList<int>{-120} << GridCell{0, 4} << 22 << 1;
    QTest::newRow("one notch away") << 6 << 15 << true << QList<int>{120} << GridCell{0, 2} << 8 << 1;
    QTest::newRow("two half notches") << 6 << 15 << true << QList<int>{-60, -60} << GridCell{0, 4} << 22 << 1;
    // -360 is three notches in a single event. They are walked one by one, 8 to 15 to 22 to 29,
    // with a click for each step, not as one jump of three rows.
    QTest::newRow("three notches at once: a step from each new cell") << 6 << 8 << true << QList<int>{-360} << GridCell{0, 5} << 29 << 3;
    // At the first or last row the step is clamped onto the selected cell and raises no click,
    // whereas a step from 29 onto the empty row 6 does raise one.
    QTest::newRow("away at row 1") << 6 << 1 << true << QList<int>{120} << GridCell{0, 1} << 1 << 0;
    QTest::newRow("toward the user at row 6") << 3 << 30 << true << QList<int>{-120} << GridCell{0, 6} << 30 << 0;
    QTest::newRow("onto an empty cell: still a click") << 6 << 29 << true << QList<int>{-120} << GridCell{0, 5} << 29 << 1;
    QTest::newRow("grid without the focus") << 6 << 15 << false << QList<int>{-120} << GridCell{0, 3} << 15 << 0;
}

void TCalendarInputTest::wheel() {
    QFETCH(int, month);
    QFETCH(int, heldDay);
    QFETCH(bool, focused);
    QFETCH(QList<int>, deltas);
    QFETCH(GridCell, selected);
    QFETCH(int, day);
    QFETCH(int, clicks);
    setUpGrid(month, heldDay);
    if (focused)
        grid_->setFocus(Qt::TabFocusReason);

    for (int d : deltas) {
        bool accepted = false;
        sendWheel(d, &accepted);
        // Holds in the row without the focus too, where the grid does nothing with the rotation
        // but still accepts the event.
        QVERIFY(accepted);   // always reported as handled
    }
    QCOMPARE(grid_->model().selectedCell(), selected);
    QCOMPARE(grid_->model().Day(), day);
    QCOMPARE(clicks_, clicks);
}

// ---- ReadOnly -------------------------------------------------------------------

void TCalendarInputTest::readOnlyRefusesTheUser_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("press on a day") << "press";
    QTest::newRow("drag") << "drag";
    QTest::newRow("auto-step") << "auto-step";
    QTest::newRow("arrow key") << "key";
    QTest::newRow("wheel") << "wheel";
}

void TCalendarInputTest::readOnlyRefusesTheUser() {
    QFETCH(QString, input);
    setUpGrid(6, 15);
    // Set after setUpGrid has written the date, so each input starts from 15 in column 0, row 3.
    grid_->model().setReadOnly(true);
    grid_->setFocus(Qt::TabFocusReason);

    if (input == "press") {
        pressAt(QPoint(60, 50));
        releaseAt(QPoint(60, 50));
    } else if (input == "drag") {
        pressAt(QPoint(8, 40));
        moveTo(QPoint(60, 50));
        releaseAt(QPoint(60, 50));
    } else if (input == "auto-step") {
        // The press lands on the held day itself, so only steps of the timer toward the header
        // could move the selection, to 8 and then 1.
        pressAt(QPoint(8, 40));
        QCursor::setPos(grid_->mapToGlobal(fromClient(8, 5)));
        QTest::qWait(4 * TCalendar::kAutoStepMs);
        releaseAt(QPoint(8, 5));
    } else if (input == "key") {
        QTest::keyClick(grid_, Qt::Key_Down);
    } else if (input == "wheel") {
        sendWheel(-120);
    }
    QCOMPARE(grid_->model().selectedCell(), (GridCell{0, 3}));
    QCOMPARE(grid_->model().Day(), 15);

    // Writes of the date still move it.
    grid_->model().setDay(20);
    // ReadOnly blocks input from the user, not calls on the model. 20 is column 5, row 3 in June;
    // after the change to March the same day sits in column 4, row 4, so the selection follows the
    // layout.
    QCOMPARE(grid_->model().selectedCell(), (GridCell{5, 3}));
    grid_->model().setMonth(3);
    QCOMPARE(grid_->model().selectedCell(), (GridCell{4, 4}));
}

// ---- Events ---------------------------------------------------------------------

void TCalendarInputTest::focusAndChangeEvents() {
    setUpGrid(6, 15);
    QStringList log;
    grid_->OnEnter = [&](TCalendar* s) { log << (s == grid_ ? "enter" : "enter ?"); };
    grid_->OnExit = [&](TCalendar* s) { log << (s == grid_ ? "exit" : "exit ?"); };
    QObject::connect(grid_, &TCalendar::dateChanged, grid_, [&] { log << QString("change %1").arg(grid_->model().Day()); });
    grid_->OnClick = [&](TCalendar*) { log << "click"; };

    // The callbacks are installed before the grid gets the focus, so the first "enter" is
    // recorded.
    grid_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid_, Qt::Key_Right);
    QWidget box;   // the window losing activity is no exit from the grid
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    w_->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w_->window));
    w_->field->setFocus(Qt::TabFocusReason);
    // A single "enter" and "exit" show that deactivating and reactivating the window raised
    // neither. For the key step the click comes before dateChanged, and Day already reads 16 when
    // the signal arrives.
    QCOMPARE(log, (QStringList{"enter", "click", "change 16", "exit"}));
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in a .cpp, so its generated .moc is included after the class definition.
QTEST_MAIN(TCalendarInputTest)
#include "tst_tcalendar_input.moc"
