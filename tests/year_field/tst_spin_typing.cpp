// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and characters in the year field: the character filter, MaxLength, the
// clipboard rules, the arrow keys, and the OnChange signal once per edit.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "foundation/exceptions.hpp"
#include "spin_test_support.hpp"

using namespace spintest;

namespace {

// Sends keys, clipboard commands, menu, wheel and input-method events to the year field and checks
// the text, the recorded changes, the beeps and the errors that result. Most tests are tables: a
// row names an edit or a way to set a property, and the helpers below turn it into events or
// calls. Many tests send events straight to a field that is not shown; those that need the focus,
// a menu or a screen position show the window first. The clipboard is shared by the whole program,
// so tests that use it fill it beforehand.
enum class Edit { Backspace, Delete, TypeDigit, Paste, Cut, Undo, ShiftInsert, ShiftDelete };

// How a setting reaches the field: its own setter or Qt property, or the QLineEdit setter
// or property of its edit box, behind the field's back.
enum class Way { FieldSetter, FieldProperty, EditBoxSetter, EditBoxProperty };

// The four ways must end in the same limit. For an undeclared name setProperty() makes a dynamic
// property and returns false, so QVERIFY catches a wrong spelling, such as "maxLength" where the
// field declares "MaxLength".
void setMaxLength(Window& w, Way way, int length) {
    switch (way) {
    case Way::FieldSetter: w.field->setMaxLength(length); break;
    case Way::FieldProperty: QVERIFY(w.field->setProperty("MaxLength", length)); break;
    case Way::EditBoxSetter: w.box()->setMaxLength(length); break;
    case Way::EditBoxProperty: QVERIFY(w.box()->setProperty("maxLength", length)); break;
    }
}

// Takes the wanted state as an argument, so a test can switch read-only on and off again by the
// same way.
void setReadOnly(Window& w, Way way, bool readOnly) {
    switch (way) {
    case Way::FieldSetter: w.field->setReadOnly(readOnly); break;
    case Way::FieldProperty: QVERIFY(w.field->setProperty("readOnly", readOnly)); break;
    case Way::EditBoxSetter: w.box()->setReadOnly(readOnly); break;
    case Way::EditBoxProperty: QVERIFY(w.box()->setProperty("readOnly", readOnly)); break;
    }
}

// Key code and text are given apart because the rows need pairs that differ, such as Key_Backspace
// with character 127. The event goes to the field directly, whether or not it has the focus.
void type(TSpinEdit* field, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    QTest::sendKeyEvent(QTest::Click, field, key, text, mods);
}

// Paste and ShiftInsert take what the clipboard holds at that moment, so the caller fills it
// first. Cut and ShiftDelete need a selection to have something to take.
void runEdit(TSpinEdit* field, Edit edit) {
    switch (edit) {
    case Edit::Backspace: QTest::keyClick(field, Qt::Key_Backspace); break;
    case Edit::Delete: QTest::keyClick(field, Qt::Key_Delete); break;
    case Edit::TypeDigit: type(field, Qt::Key_7, QStringLiteral("7")); break;
    case Edit::Paste: QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); break;
    case Edit::Cut: QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); break;
    case Edit::Undo: QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); break;
    case Edit::ShiftInsert: QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); break;
    case Edit::ShiftDelete: QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier); break;
    }
}

// Searches the popup that is open now and gives null when there is none, when it is no QMenu, or
// when no entry matches. The caption includes its mnemonic mark, as in "&Paste".
QAction* menuAction(const char* caption) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return nullptr;
    // An entry's text may carry its shortcut after a tab. The part before the tab is compared, so
    // "Cu&t" matches whatever shortcut is shown.
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == QLatin1String(caption))
            return action;
    return nullptr;
}

}  // namespace

// Q_DECLARE_METATYPE has to stand at global scope, so the unnamed namespace closes above and opens
// again below. The test tables store Edit and Way as column types.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Way)

namespace {

// Shared rows for the two one-source tests. It has to be called from a _data slot, where Qt Test
// has a table to add the column to.
void addWays() {
    QTest::addColumn<Way>("way");
    QTest::newRow("field setter") << Way::FieldSetter;
    QTest::newRow("field property") << Way::FieldProperty;
    QTest::newRow("edit box QLineEdit setter") << Way::EditBoxSetter;
    QTest::newRow("edit box QLineEdit property") << Way::EditBoxProperty;
}

}  // namespace

class SpinTypingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pinEnvironment(); }
    // Runs after every row, also a failed one. The default locale belongs to the whole process, so
    // a German row must not hand its locale on to later tests.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void characterFilter_data() {
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");        // after typing into "1", caret at the end
        QTest::addColumn<QString>("keyPresses");  // characters that reached OnKeyPress
        QTest::addColumn<int>("beeps");

        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        const QString en = QStringLiteral("en_US"), de = QStringLiteral("de_DE");
        // Values are matched to columns by position, so the order here has to follow the addColumn
        // calls above.
        auto row = [&](const char* name, bool editor, const QString& locale, int key, const QString& typed,
                       int mods, const char* text, const QString& presses, int beeps) {
            QTest::newRow(name) << editor << locale << key << typed << mods << QString::fromUtf8(text) << presses << beeps;
        };
        row("digit", true, en, Qt::Key_5, "5", none, "15", "5", 0);
        row("zero", true, en, Qt::Key_0, "0", none, "10", "0", 0);
        row("plus", true, en, Qt::Key_Plus, "+", none, "1+", "+", 0);
        row("minus", true, en, Qt::Key_Minus, "-", none, "1-", "-", 0);
        // The decimal separator of the current locale passes and the other one is refused with a
        // beep: "." passes and "," beeps in English, the reverse in German.
        row("point, English locale", true, en, Qt::Key_Period, ".", none, "1.", ".", 0);
        row("comma, English locale", true, en, Qt::Key_Comma, ",", none, "1", "", 1);
        row("comma, German locale", true, de, Qt::Key_Comma, ",", none, "1,", ",", 0);
        row("point, German locale", true, de, Qt::Key_Period, ".", none, "1", "", 1);
        row("letter a", true, en, Qt::Key_A, "a", none, "1", "", 1);
        row("capital E", true, en, Qt::Key_E, "E", Qt::ShiftModifier, "1", "", 1);
        row("space", true, en, Qt::Key_Space, " ", none, "1", "", 1);
        row("Cyrillic letter", true, en, Qt::Key_unknown, QString::fromUtf8("д"), none, "1", "", 1);
        row("dollar", true, en, Qt::Key_Dollar, "$", none, "1", "", 1);
        // Character 127 sent as text with Ctrl+Backspace is refused. The Delete row further down
        // carries the same character but is handled as a key, so it neither beeps nor reaches
        // OnKeyPress.
        row("character 127", true, en, Qt::Key_Backspace, "\x7f", ctrl, "1", "", 1);
        row("Enter", true, en, Qt::Key_Return, "\r", none, "1", "", 1);
        row("keypad Enter", true, en, Qt::Key_Enter, "\r", Qt::KeypadModifier, "1", "", 1);
        row("Backspace", true, en, Qt::Key_Backspace, "\b", none, "", "\b", 0);
        // Escape passes the filter and reaches OnKeyPress but inserts nothing, so the text stays
        // "1".
        row("Escape", true, en, Qt::Key_Escape, "\x1b", none, "1", "\x1b", 0);
        // The event carries "a" with Ctrl, and OnKeyPress is given character 1, not the letter.
        // The letter alone would have beeped.
        row("Ctrl+A types character 1", true, en, Qt::Key_A, "a", ctrl, "1", "\x01", 0);
        row("Delete is a key, not a character", true, en, Qt::Key_Delete, "\x7f", none, "1", "", 0);
        row("Home is a key", true, en, Qt::Key_Home, "", none, "1", "", 0);

        // With EditorEnabled off, characters that passed above, such as "5", "-" and Backspace,
        // beep and do not reach OnKeyPress. Escape and Ctrl+A still do.
        row("no editor: digit", false, en, Qt::Key_5, "5", none, "1", "", 1);
        row("no editor: minus", false, en, Qt::Key_Minus, "-", none, "1", "", 1);
        row("no editor: Backspace", false, en, Qt::Key_Backspace, "\b", none, "1", "", 1);
        row("no editor: Enter", false, en, Qt::Key_Return, "\r", none, "1", "", 1);
        row("no editor: letter", false, en, Qt::Key_A, "a", none, "1", "", 1);
        row("no editor: Escape", false, en, Qt::Key_Escape, "\x1b", none, "1", "\x1b", 0);
        row("no editor: Ctrl+A", false, en, Qt::Key_A, "a", ctrl, "1", "\x01", 0);
        // The caret stands after the "1", so Delete finds nothing to remove; the row proves that
        // it does not beep. The deletion itself is tested below with the caret at 0.
        row("no editor: Delete key still deletes", false, en, Qt::Key_Delete, "\x7f", none, "1", "", 0);
    }
    void characterFilter() {
        QFETCH(bool, editorEnabled);
        QFETCH(QString, locale);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, keyPresses);
        QFETCH(int, beeps);

        // Set before the Window is built, so the field meets the row's locale from the start.
        QLocale::setDefault(QLocale(locale));
        Window w;
        w.field->EditorEnabled = editorEnabled;
        QString presses;
        w.field->OnKeyPress = [&](TSpinEdit* sender, QChar c) {
            QCOMPARE(sender, w.field);
            presses += c;
        };
        // A new Window shows "1". With the caret behind it, typing "5" gives "15".
        w.box()->setCursorPosition(1);
        type(w.field, Qt::Key(key), typed, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(shown(w.field), text);
        QCOMPARE(presses, keyPresses);
        QCOMPARE(w.beeps, beeps);
        // One change if the text became different, none if it did not: "15" counts one, a refused
        // letter counts none.
        QCOMPARE(int(w.changes.size()), text == QStringLiteral("1") ? 0 : 1);
    }

    void deleteKeyWorksWithoutTheEditor() {
        Window w;
        w.field->EditorEnabled = false;
        // Before the "1", so that Delete has a character to its right.
        w.box()->setCursorPosition(0);
        QTest::keyClick(w.field, Qt::Key_Delete);
        QCOMPARE(shown(w.field), QString());
        QCOMPARE(w.beeps, 0);
    }

    void typingOverTheSelectedYear() {
        Window w;
        w.setText(QStringLiteral("2024"));
        w.field->selectAll();
        const QStringList expected{"1", "19", "199", "1999"};
        // The first digit replaces the selected "2024" and the others are appended, with one
        // change for each key.
        for (int i = 0; i < expected.size(); ++i) {
            type(w.field, i == 0 ? Qt::Key_1 : Qt::Key_9, i == 0 ? "1" : "9");
            QCOMPARE(shown(w.field), expected[i]);
            QCOMPARE(int(w.changes.size()), i + 1);
            QCOMPARE(w.changes.back(), expected[i]);
        }
        // A fifth digit is not inserted, silently.
        type(w.field, Qt::Key_9, "9");
        QCOMPARE(shown(w.field), QStringLiteral("1999"));
        QCOMPARE(int(w.changes.size()), 4);
        // A full field refuses a digit without a beep, unlike the character filter, which beeps.
        QCOMPARE(w.beeps, 0);
        // Replacing a selected digit at the limit still works.
        w.box()->setSelection(0, 1);
        // The selected "1" makes room for the new digit: the length stays 4 and "1999" becomes
        // "2999".
        type(w.field, Qt::Key_2, "2");
        QCOMPARE(shown(w.field), QStringLiteral("2999"));
    }

    // However the limit is set, the field and its edit box keep one: typing and pasting
    // stop at it, a write of Value is never cut, and the box never cuts on its own.
    void maxLengthHasOneSource_data() { addWays(); }
    void maxLengthHasOneSource() {
        QFETCH(Way, way);
        Window w;
        // Raised so that the eight-digit value written below is in range and the length limit is
        // the one thing that could shorten it.
        w.field->MaxValue = 99999999;
        // Text set through the Window helper is not recorded in w.changes, so the list checked at
        // the end starts with the first typed digit.
        w.setText(QString());
        setMaxLength(w, way, 2);
        QCOMPARE(w.field->MaxLength(), 2);
        QCOMPARE(w.field->property("MaxLength").toInt(), 2);

        for (const char* digit : {"1", "2", "3"})
            type(w.field, Qt::Key_1, QString::fromLatin1(digit));
        // "1" and "2" fill the two places and the "3" is dropped.
        QCOMPARE(shown(w.field), QStringLiteral("12"));
        w.field->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
        runEdit(w.field, Edit::Paste);
        // The paste replaces the selected "12", so two places are free and "98765" is cut to "98".
        QCOMPARE(shown(w.field), QStringLiteral("98"));

        w.field->setValue(12345678);
        QCOMPARE(shown(w.field), QStringLiteral("12345678"));
        QCOMPARE(w.box()->text(), QStringLiteral("12345678"));
        QCOMPARE(w.field->MaxLength(), 2);
        // 32767 is QLineEdit's own default. If the box kept the 2 for itself, it would cut the
        // text of a value written by the program, even when the 2 was set through the box.
        QCOMPARE(w.box()->maxLength(), 32767);   // the limit is the field's alone

        // The text is now longer than the limit. Selecting it all frees the room, so "5" and "6"
        // go in and "7" is dropped.
        w.field->selectAll();
        for (const char* digit : {"5", "6", "7"})
            type(w.field, Qt::Key_5, QString::fromLatin1(digit));
        QCOMPARE(shown(w.field), QStringLiteral("56"));
        // Six changes for nine actions: the two refused digits add none, and neither does setting
        // the limit.
        QCOMPARE(w.changes, (std::vector<QString>{"1", "12", "98", "12345678", "5", "56"}));
    }

    // However read-only is set, the field, its value rules and its edit box agree.
    void readOnlyHasOneSource_data() { addWays(); }
    void readOnlyHasOneSource() {
        QFETCH(Way, way);
        Window w;
        w.setText(QStringLiteral("2024"));
        setReadOnly(w, way, true);
        QVERIFY(w.field->isReadOnly());
        QVERIFY(w.field->property("readOnly").toBool());
        QVERIFY(w.field->lineEdit()->isReadOnly());

        QTest::keyClick(w.field, Qt::Key_Up);                           // a step only beeps
        // The second of the two refused steps; together with the Up key it accounts for the two
        // beeps checked below. The typed digit is refused silently.
        QTest::mouseClick(w.up(), Qt::LeftButton, {}, centre(w.up()));
        w.box()->setCursorPosition(4);
        type(w.field, Qt::Key_7, QStringLiteral("7"));                 // nothing is typed
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        QCOMPARE(w.beeps, 2);
        QVERIFY(w.changes.empty());

        // Released by the same way it was set, to prove that this way works in both directions.
        setReadOnly(w, way, false);
        QVERIFY(!w.field->isReadOnly());
        QVERIFY(!w.field->lineEdit()->isReadOnly());
        QTest::keyClick(w.field, Qt::Key_Up);
        QCOMPARE(shown(w.field), QStringLiteral("2025"));
    }

    // No input method may commit text past the character filter: the field tells the
    // platform it takes none, and a commit sent anyway changes nothing.
    void noInputMethod() {
        Window w;
        QVERIFY(w.show());
        // The query below goes to the application's focus object, so the window must be shown and
        // the field focused for the question to reach it.
        w.field->setFocus();
        w.setText(QStringLiteral("2024"));
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &query);
        QCOMPARE(QGuiApplication::focusObject(), w.field);
        // A false answer to ImEnabled is what tells the platform to offer no input method here.
        QVERIFY(!query.value(Qt::ImEnabled).toBool());
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("abc"));
        // Sent directly to the field, past the answer above, as a platform that ignores it would
        // do.
        QCoreApplication::sendEvent(w.field, &commit);
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        QVERIFY(w.changes.empty());
    }

    void valueWritesAreNotLimited() {
        Window w;
        // Puts 12345678 in range, so the test shows that the four-character limit on typing does
        // not apply to a written value.
        w.field->MaxValue = 99999999;
        w.field->setValue(12345678);
        QCOMPARE(shown(w.field), QStringLiteral("12345678"));
        QCOMPARE(w.changes, std::vector<QString>{QStringLiteral("12345678")});
    }

    void userEditsRaiseOnChangeOnce_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::newRow("Backspace") << "2024" << false << "" << Edit::Backspace << "202" << "";
        // A selection is removed as a whole by one key and in one change, leaving the empty text.
        QTest::newRow("Delete over selection") << "2024" << true << "" << Edit::Delete << "" << "";
        QTest::newRow("digit over selection") << "2024" << true << "" << Edit::TypeDigit << "7" << "";
        QTest::newRow("paste over selection") << "2024" << true << "1999" << Edit::Paste << "1999" << "1999";
        QTest::newRow("paste is not filtered") << "" << false << "abc" << Edit::Paste << "abc" << "abc";
        // Four of the six characters fit into the empty field. The clipboard keeps its full text.
        QTest::newRow("paste cut short at MaxLength") << "" << false << "123456" << Edit::Paste << "1234" << "123456";
        // "20" leaves room for two characters, so "24" is taken from "2468" and the result is
        // "2024".
        QTest::newRow("paste into the room left") << "20" << false << "2468" << Edit::Paste << "2024" << "2468";
        QTest::newRow("paste of several lines keeps the first")
            << "" << false << "12\n34" << Edit::Paste << "12" << "12\n34";
        // A cut at MaxLength never splits a character: not a surrogate pair, not a letter
        // from its combining mark.
        QTest::newRow("paste cut before an emoji that does not fit")
            << "" << false << QString::fromUtf8("123\U0001F600") << Edit::Paste << "123"
            << QString::fromUtf8("123\U0001F600");
        // "123" leaves one place, and the "e" alone would fit. With its combining mark it needs
        // two, so both are left out.
        QTest::newRow("paste cut before a letter whose mark does not fit")
            << "" << false << QString::fromUtf8("123e\u0301") << Edit::Paste << "123"
            << QString::fromUtf8("123e\u0301");
        // The emoji takes two UTF-16 units and "20" takes two more, which makes exactly four. The
        // "9" behind it no longer fits.
        QTest::newRow("paste of an emoji that fits whole")
            << "20" << false << QString::fromUtf8("\U0001F6009") << Edit::Paste
            << QString::fromUtf8("20\U0001F600") << QString::fromUtf8("\U0001F6009");
        QTest::newRow("Shift+Insert pastes") << "" << false << "77" << Edit::ShiftInsert << "77" << "77";
        // The clipboard starts with "x", so finding "2024" there afterwards proves that the cut
        // filled it.
        QTest::newRow("cut") << "2024" << true << "x" << Edit::Cut << "" << "2024";
        QTest::newRow("Shift+Delete cuts") << "2024" << true << "x" << Edit::ShiftDelete << "" << "2024";
    }
    void userEditsRaiseOnChangeOnce() {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(QString, clipboard);
        QFETCH(Edit, edit);
        QFETCH(QString, text);
        QFETCH(QString, clipboardAfter);
        Window w;
        w.setText(start);
        // Without a selection the caret goes to the end, where Backspace removes the last digit
        // and a paste appends.
        if (selectAll)
            w.field->selectAll();
        else
            w.box()->setCursorPosition(start.size());
        QGuiApplication::clipboard()->setText(clipboard);
        runEdit(w.field, edit);
        QCOMPARE(shown(w.field), text);
        // One entry even where an edit both removes the selection and inserts: "1999" pasted over
        // "2024" must not report the empty text in between.
        QCOMPARE(w.changes, std::vector<QString>{text});
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        QCOMPARE(w.beeps, 0);
    }

    void undoRaisesOnChange() {
        Window w;
        w.setText(QStringLiteral("20"));
        w.box()->setCursorPosition(2);
        type(w.field, Qt::Key_2, "2");
        runEdit(w.field, Edit::Undo);
        QCOMPARE(shown(w.field), QStringLiteral("20"));
        // Undo is an edit like the others: it takes back the typed "2" and reports the restored
        // "20".
        QCOMPARE(w.changes, (std::vector<QString>{"202", "20"}));
    }

    void pastedTextReadsAsMinValue() {
        Window w;
        w.setText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
        runEdit(w.field, Edit::Paste);
        QCOMPARE(shown(w.field), QStringLiteral("abc"));
        // The pasted letters stay visible while Value() gives the minimum, 1, and reading it does
        // not rewrite the text.
        QCOMPARE(w.field->Value(), 1);
    }

    void clipboardRefusals_data() {
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<Edit>("edit");
        // One setting is enough to refuse: the first four rows have the editor off, the last three
        // are read-only with the editor on.
        QTest::newRow("paste without editor") << false << false << Edit::Paste;
        QTest::newRow("Shift+Insert without editor") << false << false << Edit::ShiftInsert;
        QTest::newRow("cut without editor") << false << false << Edit::Cut;
        QTest::newRow("Shift+Delete without editor") << false << false << Edit::ShiftDelete;
        QTest::newRow("paste read-only") << true << true << Edit::Paste;
        QTest::newRow("cut read-only") << true << true << Edit::Cut;
        QTest::newRow("Shift+Delete read-only") << true << true << Edit::ShiftDelete;
    }
    void clipboardRefusals() {
        QFETCH(bool, editorEnabled);
        QFETCH(bool, readOnly);
        QFETCH(Edit, edit);
        Window w;
        w.setText(QStringLiteral("2024"));
        w.field->EditorEnabled = editorEnabled;
        w.field->setReadOnly(readOnly);
        // Gives a cut something to take and a paste something to replace, so a refusal can be told
        // from an edit that had nothing to do.
        w.field->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        runEdit(w.field, edit);
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        // A refused cut must leave the clipboard alone; otherwise it would now hold "2024".
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("77"));
        QVERIFY(w.changes.empty());
        // These refusals are silent, whereas a digit typed with the editor off beeps.
        QCOMPARE(w.beeps, 0);
    }

    void copyAlwaysWorks_data() {
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << true << false;
        QTest::newRow("no editor") << false << false;
        QTest::newRow("read-only") << true << true;
    }
    void copyAlwaysWorks() {
        QFETCH(bool, editorEnabled);
        QFETCH(bool, readOnly);
        Window w;
        w.setText(QStringLiteral("2024"));
        w.field->EditorEnabled = editorEnabled;
        w.field->setReadOnly(readOnly);
        w.field->selectAll();
        // A different text first, so that an ignored Ctrl+C would be noticed.
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keyClick(w.field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2024"));
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
    }

    void contextMenuFollowsTheClipboardRules_data() {
        QTest::addColumn<bool>("editorEnabled");
        QTest::addColumn<bool>("pasteEnabled");
        QTest::newRow("editable") << true << true;
        QTest::newRow("no editor") << false << false;
    }
    void contextMenuFollowsTheClipboardRules() {
        QFETCH(bool, editorEnabled);
        QFETCH(bool, pasteEnabled);
        Window w;
        QVERIFY(w.show());
        w.field->setFocus();
        w.setText(QStringLiteral("20"));
        w.field->selectAll();
        // Set before the menu is requested, so the entries are built under the row's setting.
        w.field->EditorEnabled = editorEnabled;
        QGuiApplication::clipboard()->setText(QStringLiteral("202468"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.field->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(w.field, &event);
        // The popup may appear only after the event has been handled, so this waits for it instead
        // of checking once.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QAction* paste = menuAction("&Paste");
        QVERIFY(paste);
        QCOMPARE(paste->isEnabled(), pasteEnabled);
        // Cut (with the text selected) follows the same rule; copy is always there.
        QCOMPARE(menuAction("Cu&t")->isEnabled(), pasteEnabled);
        QVERIFY(menuAction("&Copy")->isEnabled());
        if (pasteEnabled) {
            // Triggering the entry replaces the selected "20" with the four characters of "202468"
            // that fit.
            paste->trigger();
            QCOMPARE(shown(w.field), QStringLiteral("2024"));   // within MaxLength
            QCOMPARE(w.changes, std::vector<QString>{QStringLiteral("2024")});
        }
        // An open popup would stay the active one, and menuAction() in the next row could search
        // the old menu.
        QApplication::activePopupWidget()->close();
    }

    // The field's own menu has a line edit's entries, as Qt's standard menu shows them
    // for the same text: captions with their shortcuts, separators, icons and states.
    void contextMenuIsALineEdits() {
        Window w;
        QVERIFY(w.show());
        w.field->setFocus();
        w.setText(QStringLiteral("2024"));
        // Selects "02" here and in the plain line edit below, so that entries which depend on a
        // selection have the same state in both menus.
        w.box()->setSelection(1, 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QLineEdit plain(QStringLiteral("2024"));
        plain.setSelection(1, 2);
        // Turns a menu into one string per entry, with "---" for a separator, so one QCOMPARE
        // covers order, captions, states and icons.
        const auto entries = [](const QMenu* menu) {
            QStringList found;
            for (const QAction* a : menu->actions())
                found << (a->isSeparator() ? QStringLiteral("---")
                                           : QStringLiteral("%1 %2 %3").arg(a->text()).arg(a->isEnabled())
                                                 .arg(a->icon().isNull() ? "no icon" : "icon"));
            return found;
        };
        // createStandardContextMenu() hands its menu to the caller. Being declared after plain,
        // the pointer is destroyed before the line edit the menu belongs to.
        std::unique_ptr<QMenu> standard(plain.createStandardContextMenu());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.field->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(w.field, &event);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(entries(qobject_cast<QMenu*>(QApplication::activePopupWidget())), entries(standard.get()));
        QApplication::activePopupWidget()->close();
    }

    void arrowKeys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("text");
        QTest::newRow("Up") << "2024" << int(Qt::Key_Up) << 0 << false << "2025";
        QTest::newRow("Down") << "2024" << int(Qt::Key_Down) << 0 << false << "2023";
        QTest::newRow("Shift+Up") << "2024" << int(Qt::Key_Up) << int(Qt::ShiftModifier) << false << "2025";
        QTest::newRow("Ctrl+Down") << "2024" << int(Qt::Key_Down) << int(Qt::ControlModifier) << false << "2023";
        // A held arrow key goes on stepping: an event marked as auto-repeat moves 2024 to 2025
        // like a first press.
        QTest::newRow("keyboard auto-repeat counts") << "2024" << int(Qt::Key_Up) << 0 << true << "2025";
        // At 9999 the step changes nothing. It raises no change and, unlike a step in a read-only
        // field, does not beep.
        QTest::newRow("Up at the limit") << "9999" << int(Qt::Key_Up) << 0 << false << "9999";
        QTest::newRow("Page Up does not step") << "2024" << int(Qt::Key_PageUp) << 0 << false << "2024";
        QTest::newRow("Page Down does not step") << "2024" << int(Qt::Key_PageDown) << 0 << false << "2024";
    }
    void arrowKeys() {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, text);
        Window w;
        w.setText(start);
        QString seenByKeyDown;
        int keyDownKey = 0;
        // Records the text at the moment of the call, which shows whether the step had already
        // been made.
        w.field->OnKeyDown = [&](TSpinEdit*, int k, Qt::KeyboardModifiers) {
            keyDownKey = k;
            seenByKeyDown = shown(w.field);
        };
        // Built by hand so that it can carry the auto-repeat flag. The text is empty because an
        // arrow key types no character.
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
        QCoreApplication::sendEvent(w.field, &event);
        QCOMPARE(shown(w.field), text);
        QCOMPARE(int(w.changes.size()), text == start ? 0 : 1);
        // The step comes first, then OnKeyDown.
        QCOMPARE(keyDownKey, key);
        QCOMPARE(seenByKeyDown, text);
        QCOMPARE(w.beeps, 0);
    }

    void wheelDoesNotStep() {
        Window w;
        QVERIFY(w.show());
        w.setText(QStringLiteral("2024"));
        // An angle delta of 120 is one notch of a usual mouse wheel, enough to make an ordinary
        // spin box step.
        QWheelEvent wheel(QPointF(10, 10), w.field->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.field, &wheel);
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        QVERIFY(w.changes.empty());
    }

    void readOnlyArrowStepsBeep() {
        Window w;
        w.setText(QStringLiteral("2024"));
        w.field->setReadOnly(true);
        QVERIFY(w.field->isReadOnly());
        QVERIFY(w.field->lineEdit()->isReadOnly());
        QTest::keyClick(w.field, Qt::Key_Up);
        QTest::keyClick(w.field, Qt::Key_Down);
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        // One beep for each refused step.
        QCOMPARE(w.beeps, 2);
        QVERIFY(w.changes.empty());
    }

    void errorInOnChangeDuringTypingIsReported() {
        Window w;
        // Records the text and then throws, so every change, typed or stepped, also produces an
        // error.
        w.onChange([&] {
            w.changes.push_back(shown(w.field));
            throw EConvertError(kDateEncodeError);
        });
        w.box()->setCursorPosition(1);
        type(w.field, Qt::Key_5, "5");
        QCOMPARE(shown(w.field), QStringLiteral("15"));
        // The exception does not escape from the key event: it ends up in w.errors, and the "15"
        // that raised it is not taken back.
        QCOMPARE(w.errors, std::vector<std::string>{kDateEncodeError});
        // An arrow-key step is reported the same way, its new text kept.
        QTest::keyClick(w.field, Qt::Key_Up);
        QCOMPARE(shown(w.field), QStringLiteral("16"));
        // The step from 15 to 16 raised a second error, so the first one did not stop the field
        // from working.
        QCOMPARE(int(w.errors.size()), 2);
    }

    void errorInOnChangeDuringAWritePassesToTheWriter() {
        Window w;
        w.onChange([] { throw EConvertError(kDateEncodeError); });
        // Here the program makes the change, so the exception reaches the caller of setValue() and
        // w.errors stays empty. The text was set before the handler ran and remains "2024".
        QVERIFY_THROWS_EXCEPTION(EConvertError, w.field->setValue(2024));
        QCOMPARE(shown(w.field), QStringLiteral("2024"));
        QVERIFY(w.errors.empty());
    }
};

QTEST_MAIN(SpinTypingTest)
#include "tst_spin_typing.moc"
