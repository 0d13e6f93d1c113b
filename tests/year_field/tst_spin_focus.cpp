// SPDX-License-Identifier: GPL-3.0-or-later
// Entering and leaving the year field: what gets selected, OnEnter and OnExit, and
// the repair of an out-of-range number on leaving.
#include <QtTest>

#include "spin_test_support.hpp"

using namespace spintest;

namespace {

// Drives a window holding the year field and a second control with synthesised keys, clicks and
// focus events, then compares text, selection, callbacks and the recorded changes. A test builds
// its own Window, gives it a start text where that matters, and usually enters the field from
// w.other, which selects the text, so the first typed character replaces it. Leaving is done the
// same way, by moving the focus back. Hooks and throwing handlers are installed after the setup
// steps that must not trigger them.
void type(TSpinEdit* field, const QString& text) {
    for (QChar c : text) {
        // The characters go out one event at a time, so "-5" arrives as "-" and then "5", which
        // may raise two changes.
        const Qt::Key key = c == u'\b' ? Qt::Key_Backspace : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    }
}

// Takes a point in the target's own coordinates and clicks through the native window, so Qt itself
// finds the widget under it, as with a real mouse. The window must have been shown, since
// windowHandle() is null before the native window exists.
void clickInWindow(Window& w, QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w.window.windowHandle(), button, {}, target->mapTo(&w.window, at));
}

}  // namespace

// Qt Test runs a test once per row of its _data slot, so every row starts with a new Window.
class SpinFocusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pinEnvironment(); }

    void enteringSelectsAll_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Tab") << 0;
        QTest::newRow("Shift+Tab") << 1;
        QTest::newRow("right press on the text") << 2;
        QTest::newRow("press on the up button") << 3;
        QTest::newRow("focus set by the program") << 4;
    }
    void enteringSelectsAll() {
        QFETCH(int, way);
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        int entered = 0;
        QString selectedOnEnter;
        w.field->OnEnter = [&](TSpinEdit* sender) {
            // A failed QCOMPARE returns from the lambda alone: the test is marked as failed but
            // its remaining lines still run.
            QCOMPARE(sender, w.field);
            ++entered;
            selectedOnEnter = w.field->lineEdit()->selectedText();
        };
        // The two mouse cases press without releasing. A release on the up button would step 2024
        // to 2025 and replace the selection before it could be checked.
        switch (way) {
        case 0: QTest::keyClick(w.other, Qt::Key_Tab); break;
        case 1: QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case 2:
            QTest::mousePress(w.window.windowHandle(), Qt::RightButton, {}, w.field->mapTo(&w.window, QPoint(6, 9)));
            break;
        case 3: QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, {}, w.up()->mapTo(&w.window, QPoint(7, 3))); break;
        case 4: w.field->setFocus(); break;
        }
        QVERIFY(w.field->hasFocus());
        QCOMPARE(w.field->lineEdit()->selectedText(), QStringLiteral("2024"));
        QCOMPARE(entered, 1);
        QCOMPARE(selectedOnEnter, QStringLiteral("2024"));   // OnEnter runs after the selection
        QVERIFY(w.changes.empty());
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();   // the right press opens the edit box's context menu
        // The press ends after the checks, because the release steps the year.
        if (way == 3)
            QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, {}, w.up()->mapTo(&w.window, QPoint(7, 3)));
    }

    void leftPressOnTheTextPutsTheCaretThere() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        clickInWindow(w, w.field, QPoint(3, 9));
        QVERIFY(w.field->hasFocus());
        QVERIFY(!w.field->lineEdit()->hasSelectedText());
        // x = 3 lies at the left edge of the first digit, so the caret goes before it. Further
        // down x = 28 lies past the last digit and gives 4, the length of "2024".
        QCOMPARE(w.field->lineEdit()->cursorPosition(), 0);
        // The focus has to leave first, or the second click would not be an entering one.
        clickInWindow(w, w.other, QPoint(3, 9));
        clickInWindow(w, w.field, QPoint(28, 9));
        QVERIFY(!w.field->lineEdit()->hasSelectedText());
        QCOMPARE(w.field->lineEdit()->cursorPosition(), 4);
    }

    void pressOnAButtonFromAnotherControl() {
        // The focus moves to the field, its text selected; the release steps and replaces it.
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        const QPoint at = w.up()->mapTo(&w.window, QPoint(7, 3));
        QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(w.field->hasFocus());
        QCOMPARE(w.field->lineEdit()->selectedText(), QStringLiteral("2024"));
        QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(shown(w.field), QStringLiteral("2025"));
        // A single entry shows that neither gaining the focus nor the press reports a change.
        QCOMPARE(w.changes, std::vector<QString>{QStringLiteral("2025")});
        QVERIFY(w.field->hasFocus());
    }

    // Which texts are repaired is the core tests' business; these rows prove that leaving
    // repairs, keeps what is in range, and leaves text that is no number alone.
    void leavingRepairsTheNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The text at every reported change in order, the repair included.
        QTest::addColumn<QStringList>("changes");
        // Typing gives "0", which is below the minimum of 1; leaving then writes "1" as a second
        // change.
        QTest::newRow("0") << "0" << "1" << 1 << QStringList{"0", "1"};
        QTest::newRow("-5") << "-5" << "1" << 1 << QStringList{"-", "-5", "1"};
        // "+12" reads as 12 and is in range, so the plus sign survives and leaving adds no change.
        QTest::newRow("+12 kept") << "+12" << "+12" << 12 << QStringList{"+", "+1", "+12"};
        // Backspace removes the selected year in one change. The empty text reads as 1, but that 1
        // is not written into the field.
        QTest::newRow("all deleted stays empty") << "\b" << "" << 1 << QStringList{""};
    }
    void leavingRepairsTheNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QStringList, changes);
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        QTest::keyClick(w.other, Qt::Key_Tab);   // in, all selected
        type(w.field, typed);
        QTest::keyClick(w.field, Qt::Key_Tab);   // and out
        QVERIFY(w.other->hasFocus());
        QCOMPARE(shown(w.field), text);
        QCOMPARE(w.field->Value(), value);
        QCOMPARE(QStringList(w.changes.begin(), w.changes.end()), changes);
    }

    void pastedTextSurvivesLeavingThenStepsFromMinValue() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        QTest::keyClick(w.other, Qt::Key_Tab);
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(w.field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(w.field, Qt::Key_Tab);
        QCOMPARE(shown(w.field), QStringLiteral("abc"));
        // Text that is no number reads as the minimum, so the step below goes from 1 to 2.
        QCOMPARE(w.field->Value(), 1);
        clickInWindow(w, w.up(), QPoint(7, 3));
        QCOMPARE(shown(w.field), QStringLiteral("2"));
        QCOMPARE(w.changes, (std::vector<QString>{"abc", "2"}));
    }

    void exitRunsBeforeTheRepair() {
        Window w;
        QVERIFY(w.show());
        QTest::keyClick(w.other, Qt::Key_Tab);
        type(w.field, QStringLiteral("0"));
        QString seenByExit;
        w.field->OnExit = [&](TSpinEdit* sender) {
            QCOMPARE(sender, w.field);
            seenByExit = shown(w.field);
        };
        // The hook runs while the text is still "0"; the repair to "1" follows it.
        w.other->setFocus();
        QCOMPARE(seenByExit, QStringLiteral("0"));
        QCOMPARE(shown(w.field), QStringLiteral("1"));
    }

    void popupsAndWindowSwitchesDoNotLeave_data() {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::newRow("popup") << Qt::PopupFocusReason;
        QTest::newRow("window switch") << Qt::ActiveWindowFocusReason;
    }
    void popupsAndWindowSwitchesDoNotLeave() {
        QFETCH(Qt::FocusReason, reason);
        Window w;
        QVERIFY(w.show());
        QTest::keyClick(w.other, Qt::Key_Tab);
        type(w.field, QStringLiteral("0"));
        // Counting starts after the real entry by Tab, which would otherwise add one to entered.
        int entered = 0, exited = 0;
        w.field->OnEnter = [&](TSpinEdit*) { ++entered; };
        w.field->OnExit = [&](TSpinEdit*) { ++exited; };
        // The events are sent by hand with the row's reason, so no other control has to take the
        // focus. An ordinary leave would turn "0" into "1".
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(w.field, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(w.field, &in);
        QCOMPARE(exited, 0);
        QCOMPARE(entered, 0);
        QCOMPARE(shown(w.field), QStringLiteral("0"));
        // A second entry would have selected the "0" again.
        QVERIFY(!w.field->lineEdit()->hasSelectedText());
    }

    void errorOnLeavingIsReported() {
        Window w;
        QVERIFY(w.show());
        QTest::keyClick(w.other, Qt::Key_Tab);
        type(w.field, QStringLiteral("0"));
        // Installed after the typing, so that the repair is the change that throws. The focus
        // still moves, the repaired text stays, and the message lands in w.errors.
        w.onChange([] { throw std::runtime_error("no year 0"); });
        w.other->setFocus();
        QVERIFY(w.other->hasFocus());
        QCOMPARE(shown(w.field), QStringLiteral("1"));
        QCOMPARE(w.errors, std::vector<std::string>{"no year 0"});
    }
};

QTEST_MAIN(SpinFocusTest)
#include "tst_spin_focus.moc"
