// SPDX-License-Identifier: GPL-3.0-or-later
// The up and down buttons: steps on release, double clicks, auto-repeat driven
// through the repeat timer's own ticks, and errors during steps.
#include <QtTest>

#include "foundation/exceptions.hpp"
#include "spin_test_support.hpp"

using namespace spintest;

namespace {

void press(QWidget* button, QPoint at) { QTest::mousePress(button, Qt::LeftButton, {}, at); }
void release(QWidget* button, QPoint at) { QTest::mouseRelease(button, Qt::LeftButton, {}, at); }

void move(QWidget* button, QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &event);
}

// The repeat timer's clock: each tick happens one interval after the previous event.
struct RepeatClock {
    QTimer* timer;
    int elapsed = 0;
    void tick() {
        elapsed += timer->interval();
        spintest::tick(timer);
    }
};

}  // namespace

class SpinButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pinEnvironment(); }

    // The value rules of a step are the core tests'; these rows prove the buttons' wiring.
    void click_data() {
        QTest::addColumn<bool>("downButton");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::newRow("up from 2024") << false << "2024" << "2025";
        QTest::newRow("down from 2024") << true << "2024" << "2023";
        QTest::newRow("up at 9999") << false << "9999" << "9999";
    }
    void click() {
        QFETCH(bool, downButton);
        QFETCH(QString, start);
        QFETCH(QString, text);
        Window w;
        QVERIFY(w.show());
        w.setText(start);
        TTimerSpeedButton* button = downButton ? w.down() : w.up();
        press(button, centre(button));
        QVERIFY(button->isShownPressed());
        QVERIFY(w.changes.empty());   // the step comes on the release
        release(button, centre(button));
        QVERIFY(!button->isShownPressed());
        QCOMPARE(shown(w.field), text);
        QCOMPARE(int(w.changes.size()), text == start ? 0 : 1);
        QVERIFY(w.errors.empty());
        QVERIFY(!button->repeatTimer()->isActive());
    }

    void sharedRowPressesTheDownButton() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        // Through the window, so that Qt picks the button under the pointer.
        const QPoint shared = w.pair()->mapTo(&w.window, QPoint(7, 7));
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, shared);
        QCOMPARE(shown(w.field), QStringLiteral("2023"));
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, shared - QPoint(0, 1));
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
    }

    void doubleClickIsTwoSteps() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        const QPoint at = centre(w.down());
        press(w.down(), at);
        release(w.down(), at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w.down()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(w.down(), &dbl);
        release(w.down(), at);
        QCOMPARE(shown(w.field), QStringLiteral("2022"));
        QCOMPARE(w.changes, (std::vector<QString>{"2023", "2022"}));
    }

    void holdingRepeats() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        press(w.up(), centre(w.up()));
        QTimer* timer = w.up()->repeatTimer();
        QVERIFY(timer);
        QCOMPARE(timer->objectName(), QStringLiteral("RepeatTimer"));
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 400);   // no step before 400 ms
        QVERIFY(w.changes.empty());

        RepeatClock clock{timer};
        std::vector<int> stepTimes;
        w.onChange([&] {
            w.changes.push_back(shown(w.field));
            stepTimes.push_back(clock.elapsed);
        });
        for (int i = 0; i < 4; ++i) {
            clock.tick();
            QCOMPARE(timer->interval(), 100);
        }
        QCOMPARE(stepTimes, (std::vector<int>{400, 500, 600, 700}));
        // One more on the release over the button, and the repeat stops.
        release(w.up(), centre(w.up()));
        QCOMPARE(shown(w.field), QStringLiteral("2029"));
        QCOMPARE(int(stepTimes.size()), 5);
        QVERIFY(!timer->isActive());

        // The next press starts again at 400 ms.
        press(w.up(), centre(w.up()));
        QCOMPARE(timer->interval(), 400);
        release(w.up(), centre(w.up()));
        QCOMPARE(shown(w.field), QStringLiteral("2030"));
    }

    void noStepsForTimeAwayFromTheButton() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        TTimerSpeedButton* up = w.up();
        press(up, centre(up));
        RepeatClock clock{up->repeatTimer()};
        clock.tick();
        QCOMPARE(shown(w.field), QStringLiteral("2025"));

        move(up, QPoint(7, up->height() + 1));
        QVERIFY(!up->isShownPressed());
        for (int i = 0; i < 5; ++i)
            clock.tick();
        QCOMPARE(shown(w.field), QStringLiteral("2025"));
        QVERIFY(up->repeatTimer()->isActive());   // still running: steps resume on return

        move(up, QPoint(7, up->height()));        // the row just below still counts
        QVERIFY(up->isShownPressed());
        clock.tick();
        QCOMPARE(shown(w.field), QStringLiteral("2026"));

        move(up, QPoint(-3, 3));
        release(up, QPoint(-3, 3));               // released away: no step
        QCOMPARE(shown(w.field), QStringLiteral("2026"));
        QCOMPARE(int(w.changes.size()), 2);
        QVERIFY(!up->repeatTimer()->isActive());
    }

    void pointerOverTheButton_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("over");
        QTest::newRow("top left") << QPoint(0, 0) << true;
        QTest::newRow("right column") << QPoint(14, 3) << true;
        QTest::newRow("last row") << QPoint(3, 7) << true;
        QTest::newRow("row just below") << QPoint(3, 8) << true;
        QTest::newRow("two rows below") << QPoint(3, 9) << false;
        QTest::newRow("just right") << QPoint(15, 3) << false;
        QTest::newRow("just left") << QPoint(-1, 3) << false;
        QTest::newRow("just above") << QPoint(3, -1) << false;
    }
    void pointerOverTheButton() {
        QFETCH(QPoint, at);
        QFETCH(bool, over);
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        press(w.up(), centre(w.up()));
        move(w.up(), at);
        QCOMPARE(w.up()->isShownPressed(), over);
        release(w.up(), at);
        QCOMPARE(shown(w.field), over ? QStringLiteral("2025") : QStringLiteral("2024"));
    }

    void otherMouseButtonsDoNothing_data() {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void otherMouseButtonsDoNothing() {
        QFETCH(Qt::MouseButton, mouseButton);
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        QTest::mousePress(w.up(), mouseButton, {}, centre(w.up()));
        QVERIFY(!w.up()->isShownPressed());
        QVERIFY(!w.up()->repeatTimer());
        QTest::mouseRelease(w.up(), mouseButton, {}, centre(w.up()));
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        QVERIFY(w.changes.empty());
    }

    void readOnlyStepsBeep() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        w.field->setReadOnly(true);
        QTest::mouseClick(w.up(), Qt::LeftButton, {}, centre(w.up()));
        QTest::mouseClick(w.down(), Qt::LeftButton, {}, centre(w.down()));
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        QCOMPARE(w.beeps, 2);
        QVERIFY(w.changes.empty());
    }

    void errorDuringRepeatStopsItAndIsReported() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        w.onChange([&] {
            w.changes.push_back(shown(w.field));
            if (w.changes.size() == 2)
                throw EConvertError(kDateEncodeError);
        });
        press(w.up(), centre(w.up()));
        QTimer* timer = w.up()->repeatTimer();
        tick(timer);
        tick(timer);
        QCOMPARE(shown(w.field), QStringLiteral("2026"));   // the new text stays
        QCOMPARE(w.errors, std::vector<std::string>{kDateEncodeError});
        QVERIFY(!timer->isActive());
        release(w.up(), QPoint(-5, -5));
    }

    void errorReportEndsTheHold() {
        // The application's reporter first ends the mouse mode: the button pops up and
        // the release that follows the error box makes no step.
        Window w;
        QVERIFY(w.show());
        foundation::setErrorReporter([&](std::exception_ptr) {
            foundation::cancelMouseMode();
            w.errors.emplace_back("reported");
        });
        w.setText(QStringLiteral("2024"));
        w.onChange([&] {
            w.changes.push_back(shown(w.field));
            throw Exception("failed");
        });
        press(w.up(), centre(w.up()));
        tick(w.up()->repeatTimer());
        QCOMPARE(int(w.errors.size()), 1);
        QVERIFY(!w.up()->isShownPressed());
        QVERIFY(!w.up()->repeatTimer()->isActive());
        release(w.up(), centre(w.up()));
        QCOMPARE(shown(w.field), QStringLiteral("2025"));
        QCOMPARE(int(w.changes.size()), 1);
    }

    void errorOnReleaseStepIsReported() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        w.onChange([] { throw EConvertError(kDateEncodeError); });
        QTest::mouseClick(w.down(), Qt::LeftButton, {}, centre(w.down()));
        QCOMPARE(shown(w.field), QStringLiteral("2023"));
        QCOMPARE(w.errors, std::vector<std::string>{kDateEncodeError});
        QVERIFY(!w.down()->repeatTimer()->isActive());
    }

    void hidingEndsTheHold() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        press(w.up(), centre(w.up()));
        w.field->hide();
        QVERIFY(!w.up()->isShownPressed());
        QVERIFY(!w.up()->repeatTimer()->isActive());
        release(w.up(), centre(w.up()));
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
    }
};

QTEST_MAIN(SpinButtonsTest)
#include "tst_spin_buttons.moc"
