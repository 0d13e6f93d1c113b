// SPDX-License-Identifier: GPL-3.0-or-later
// The year field's text as a screen reader locates it: each character's rectangle where
// the edit box draws that character.
#include <QAccessible>
#include <QStyleHints>
#include <QtTest>

#include "spin_test_support.hpp"

using namespace spintest;

namespace {

QImage render(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels that differ between two pictures of the same size, as a bounding rectangle.
QRect changedArea(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

}  // namespace

class SpinAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        pinEnvironment();
        // A caret that never blinks: it is in every picture taken while it is shown.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    // The edit box draws its caret at the left edge of the character after it, from the
    // line's top. Wherever the caret is, each character's rectangle starts where the
    // caret would be drawn before that character in the same view of the text, and is
    // one line high and one advance wide: checked against the caret drawn at every
    // position, with the text where it fits and where it is scrolled.
    void charactersLieWhereTheCaretStands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("fieldWidth");
        QTest::newRow("a year") << "2027" << 4 << 80;
        QTest::newRow("a round year") << "2000" << 4 << 80;
        QTest::newRow("one digit") << "7" << 4 << 49;
        QTest::newRow("a year in the window's width") << "2027" << 4 << 49;
        QTest::newRow("longer than the box shows") << "12345678901234567890" << 0 << 49;
    }
    void charactersLieWhereTheCaretStands() {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(int, fieldWidth);
        Window w;
        w.field->setMaxLength(maxLength);
        w.field->resize(fieldWidth, w.field->height());
        QVERIFY(w.show());
        w.setText(text);
        QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(w.field)->textInterface();
        QVERIFY(reader);
        QCOMPARE(reader->characterCount(), text.size());

        // The text as the box shows it with the caret at each position, and the caret
        // drawn there: without the focus the box draws no caret, and the same picture
        // with the focus differs by the caret alone.
        const int n = int(text.size());
        std::vector<QImage> view(n + 1);
        std::vector<QRect> caret(n + 1);
        // From the end on, as after typing: the view scrolled to show the caret there
        // stays while the caret moves back within it.
        for (int at = n; at >= 0; --at) {
            w.other->setFocus();
            w.box()->setCursorPosition(at);
            view[at] = render(w.field);
            w.field->setFocus();
            w.box()->setCursorPosition(at);
            caret[at] = changedArea(view[at], render(w.field));
            QVERIFY2(!caret[at].isEmpty(), qPrintable(QStringLiteral("no caret at %1").arg(at)));
        }
        const QFontMetrics fm = w.box()->fontMetrics();
        int compared = 0;
        for (int at = n; at >= 0; --at) {
            // A reader asks about the text as shown: the box has painted its new view.
            w.other->setFocus();
            w.box()->setCursorPosition(at);
            const QImage shown = render(w.field);
            for (int i = 0; i < n; ++i) {
                const QRect global = reader->characterRect(i);
                const QRect r(w.field->mapFromGlobal(global.topLeft()), global.size());
                QCOMPARE(r.size(), QSize(fm.horizontalAdvance(text.at(i)), fm.height()));
                // The point in the middle of a character in view is that character.
                if (w.box()->geometry().contains(r.center()))
                    QCOMPARE(reader->offsetAtPoint(global.center()), i);
                if (view[i] != shown)
                    continue;   // the box shows the text scrolled otherwise
                QCOMPARE(r.topLeft(), caret[i].topLeft());
                compared += i != at;
            }
        }
        // Not only each character under the caret itself.
        QVERIFY(compared > 0 || n == 1);
    }
};

QTEST_MAIN(SpinAccessibleTest)
#include "tst_spin_accessible.moc"
