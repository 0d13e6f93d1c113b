// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded random user of the whole window: keys, characters, pastes, clicks, drags,
// wheel turns and held buttons.
#include "random_user.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QStringList>
#include <QWheelEvent>
#include <QtTest>

#include "month_grid/tcalendar.hpp"
#include "year_field/tspinbutton.hpp"
#include "year_field/tspinedit.hpp"
#include "year_field/ttimerspeedbutton.hpp"

namespace {

constexpr std::size_t kRecentActions = 40;

QString describePoint(const QWidget* w, QPoint p) {
    return QStringLiteral("%1(%2,%3)").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName())
        .arg(p.x()).arg(p.y());
}

QString describeText(const QString& text) {
    QString out;
    for (QChar c : text)
        out += c.unicode() < 32 || c.unicode() == 127 ? QStringLiteral("\\x%1").arg(uint(c.unicode()), 2, 16, QLatin1Char('0'))
                                                      : QString(c);
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString describeModifiers(Qt::KeyboardModifiers mods) {
    QString s;
    if (mods & Qt::ControlModifier) s += QStringLiteral("Ctrl+");
    if (mods & Qt::ShiftModifier) s += QStringLiteral("Shift+");
    if (mods & Qt::AltModifier) s += QStringLiteral("Alt+");
    return s;
}

// The key a keyboard reports with a typed character (Ctrl+letter for control codes).
void keyOfCharacter(QChar c, Qt::Key* key, Qt::KeyboardModifiers* mods) {
    const char16_t u = c.unicode();
    *mods = Qt::NoModifier;
    if (u >= 1 && u <= 26) {
        *key = Qt::Key(Qt::Key_A + u - 1);
        *mods = Qt::ControlModifier;
    } else if (u == 27) {
        *key = Qt::Key_Escape;
    } else if (u >= 28 && u <= 31) {
        *key = Qt::Key(Qt::Key_Backslash + u - 28);
        *mods = Qt::ControlModifier;
    } else if (u == 127) {
        *key = Qt::Key_Delete;
    } else {
        *key = Qt::Key(c.toUpper().unicode());
    }
}

}  // namespace

RandomUser::RandomUser(QWidget* window, QWidget* area, std::uint32_t seed)
    : window_(window), area_(area), rng_(seed) {}

void RandomUser::note(const QString& action) {
    recent_.push_back(action);
    if (recent_.size() > kRecentActions)
        recent_.pop_front();
}

QString RandomUser::recentActions() const {
    return QStringList(recent_.begin(), recent_.end()).join(QLatin1Char('\n'));
}

QWidget* RandomUser::focusTarget() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w : window_;
}

QChar RandomUser::randomChar() {
    const int kind = pick(0, 99);
    if (kind < 50) return QChar(u'0' + pick(0, 9));
    if (kind < 58) return QChar(pick(0, 1) ? u'+' : u'-');
    if (kind < 68) return QChar(char16_t(pick(32, 126)));
    if (kind < 76) return QChar(char16_t(pick(0, 1) ? pick(1, 31) : 127));
    if (kind < 86) return QChar(char16_t(pick(0x0410, 0x044F)));
    static constexpr char16_t kOthers[] = {
        u' ', u'.', u',', u'$', u'e', u'\u00A0', u'\u2212', u'\u00E9', u'\u0401', u'\u0451',
        u'\u0660', u'\u0665', u'\u0669', u'\uFF10', u'\uFF15', u'\uFF19', u'\u00B2', u'\u2009',
    };
    return QChar(kOthers[pick(0, int(std::size(kOthers)) - 1)]);
}

QString RandomUser::randomText(int maxLength) {
    QString text;
    const int length = pick(0, maxLength);
    for (int i = 0; i < length; ++i) {
        const int kind = pick(0, 29);
        if (kind == 0) text += QStringLiteral("\n");
        else if (kind == 1) text += QStringLiteral("\t");
        else if (kind == 2) text += QString::fromUtf8("\xF0\x9F\x93\x85");   // outside the BMP
        else text += randomChar();
    }
    return text;
}

Qt::KeyboardModifiers RandomUser::randomModifiers() {
    switch (pick(0, 7)) {
    case 0: return Qt::ControlModifier;
    case 1: return Qt::ShiftModifier;
    case 2: return Qt::ControlModifier | Qt::ShiftModifier;
    default: return Qt::NoModifier;
    }
}

QPoint RandomUser::randomAreaPoint() {
    auto inside = [this](const QRect& r) { return QPoint(pick(r.left(), r.right()), pick(r.top(), r.bottom())); };
    const int where = pick(0, 9);
    if (where < 4) {
        const auto grids = area_->findChildren<TCalendar*>();
        return inside(grids[pick(0, int(grids.size()) - 1)]->geometry());
    }
    if (where < 7) {
        auto* field = area_->findChild<TSpinEdit*>();
        if (where == 6) {
            // The button pair, in area coordinates.
            const QRect pair = field->button()->geometry().translated(field->pos());
            return inside(pair);
        }
        return inside(field->geometry());
    }
    return inside(area_->rect());
}

QWidget* RandomUser::widgetAt(QPoint areaPos, QPoint* local) const {
    QWidget* w = area_->childAt(areaPos);
    if (!w)
        w = area_;
    *local = w->mapFrom(area_, areaPos);
    return w;
}

void RandomUser::step() {
    const int what = pick(0, 99);
    if (what < 30) typeCharacter();
    else if (what < 42) pressEditingKey();
    else if (what < 57) pressNavigationKey();
    else if (what < 63) paste();
    else if (what < 68) pressTab();
    else if (what < 83) click();
    else if (what < 87) doubleClick();
    else if (what < 92) drag();
    else if (what < 98) turnWheel();
    else hover();
}

void RandomUser::typeCharacter() {
    const QChar c = randomChar();
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    keyOfCharacter(c, &key, &mods);
    QWidget* target = focusTarget();
    note(QStringLiteral("type %1 into %2").arg(describeText(QString(c)), target->objectName()));
    QTest::sendKeyEvent(QTest::Click, target, key, QString(c), mods);
}

void RandomUser::pressEditingKey() {
    struct Key { Qt::Key key; const char* text; Qt::KeyboardModifiers mods; const char* name; };
    static const Key kKeys[] = {
        {Qt::Key_Backspace, "\b", Qt::NoModifier, "Backspace"},
        {Qt::Key_Backspace, "\b", Qt::NoModifier, "Backspace"},
        {Qt::Key_Backspace, "", Qt::ControlModifier, "Ctrl+Backspace"},
        {Qt::Key_Delete, "\x7f", Qt::NoModifier, "Delete"},
        {Qt::Key_Return, "\r", Qt::NoModifier, "Return"},
        {Qt::Key_Enter, "\r", Qt::KeypadModifier, "Enter"},
        {Qt::Key_Escape, "\x1b", Qt::NoModifier, "Escape"},
        {Qt::Key_Insert, "", Qt::NoModifier, "Insert"},
        {Qt::Key_A, "\x01", Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Z, "\x1a", Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, "\x1a", Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_Y, "\x19", Qt::ControlModifier, "Ctrl+Y"},
        {Qt::Key_X, "\x18", Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_C, "\x03", Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_Delete, "", Qt::ShiftModifier, "Shift+Delete"},
        {Qt::Key_Space, " ", Qt::NoModifier, "Space"},
    };
    const Key& k = kKeys[pick(0, int(std::size(kKeys)) - 1)];
    QWidget* target = focusTarget();
    note(QStringLiteral("%1 in %2").arg(QLatin1String(k.name), target->objectName()));
    QTest::sendKeyEvent(QTest::Click, target, k.key, QString::fromLatin1(k.text), k.mods);
}

void RandomUser::pressNavigationKey() {
    static const Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                    Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                    Qt::Key_Home, Qt::Key_End};
    const Qt::Key key = kKeys[pick(0, int(std::size(kKeys)) - 1)];
    const Qt::KeyboardModifiers mods = randomModifiers();
    QWidget* target = focusTarget();
    note(QStringLiteral("%1%2 in %3").arg(describeModifiers(mods), QKeySequence(key).toString(), target->objectName()));
    QTest::sendKeyEvent(QTest::Click, target, key, QString(), mods);
}

void RandomUser::paste() {
    const QString text = randomText(pick(0, 9) == 0 ? 40 : 8);
    QGuiApplication::clipboard()->setText(text);
    QWidget* target = focusTarget();
    const bool shiftInsert = pick(0, 4) == 0;
    note(QStringLiteral("paste %1 into %2 by %3").arg(describeText(text), target->objectName(),
                                                      shiftInsert ? QStringLiteral("Shift+Insert") : QStringLiteral("Ctrl+V")));
    if (shiftInsert)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Insert, QString(), Qt::ShiftModifier);
    else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

void RandomUser::pressTab() {
    QWidget* target = focusTarget();
    if (pick(0, 1)) {
        note(QStringLiteral("Tab in %1").arg(target->objectName()));
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
    } else {
        note(QStringLiteral("Shift+Tab in %1").arg(target->objectName()));
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    }
}

void RandomUser::click() {
    QPoint local;
    QWidget* w = widgetAt(randomAreaPoint(), &local);
    const int b = pick(0, 9);
    const Qt::MouseButton button = b < 8 ? Qt::LeftButton : b == 8 ? Qt::RightButton : Qt::MiddleButton;
    const Qt::KeyboardModifiers mods = pick(0, 9) == 0 ? randomModifiers() : Qt::KeyboardModifiers();
    note(QStringLiteral("%1click button %2 at %3").arg(describeModifiers(mods)).arg(int(button)).arg(describePoint(w, local)));
    QTest::mousePress(w, button, mods, local);
    QTest::mouseRelease(w, button, mods, local);
}

void RandomUser::doubleClick() {
    QPoint local;
    QWidget* w = widgetAt(randomAreaPoint(), &local);
    note(QStringLiteral("double click at %1").arg(describePoint(w, local)));
    // What the system delivers: press, release, double click, release.
    QTest::mousePress(w, Qt::LeftButton, {}, local);
    QTest::mouseRelease(w, Qt::LeftButton, {}, local);
    QTest::mouseDClick(w, Qt::LeftButton, {}, local);
    QTest::mouseRelease(w, Qt::LeftButton, {}, local);
}

void RandomUser::drag() {
    QPoint local;
    QWidget* w = widgetAt(randomAreaPoint(), &local);
    QString path = describePoint(w, local);
    QTest::mousePress(w, Qt::LeftButton, {}, local);
    // The pressed widget keeps the mouse: every move and the release go to it, wherever
    // the pointer is, here up to 24 pixels around the area.
    const int moves = pick(1, 6);
    for (int i = 0; i < moves; ++i) {
        const QPoint to = randomAreaPoint() + QPoint(pick(-24, 24), pick(-24, 24));
        local = w->mapFrom(area_, to);
        path += QStringLiteral(" -> (%1,%2)").arg(local.x()).arg(local.y());
        QTest::mouseMove(w, local);
    }
    note(QStringLiteral("drag %1").arg(path));
    QTest::mouseRelease(w, Qt::LeftButton, {}, local);
}

void RandomUser::turnWheel() {
    static constexpr int kDeltas[] = {120, -120, 120, -120, 60, -60, 240, -240, 15, -15, 360, -480};
    const int delta = kDeltas[pick(0, int(std::size(kDeltas)) - 1)];
    QPoint local;
    QWidget* w = widgetAt(randomAreaPoint(), &local);
    const Qt::KeyboardModifiers mods = pick(0, 9) == 0 ? randomModifiers() : Qt::KeyboardModifiers();
    note(QStringLiteral("%1wheel %2 at %3").arg(describeModifiers(mods)).arg(delta).arg(describePoint(w, local)));
    QWheelEvent wheel(QPointF(local), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

void RandomUser::hover() {
    QPoint local;
    QWidget* w = widgetAt(randomAreaPoint(), &local);
    note(QStringLiteral("hover at %1").arg(describePoint(w, local)));
    QTest::mouseMove(w, local);
}

void RandomUser::holdWithTimers() {
    if (pick(0, 1)) {
        auto* field = area_->findChild<TSpinEdit*>();
        QWidget* button = pick(0, 1) ? static_cast<QWidget*>(field->button()->upButton())
                                     : static_cast<QWidget*>(field->button()->downButton());
        const QPoint at(pick(0, button->width() - 1), pick(0, button->height() - 1));
        const int ms = pick(380, 650);
        // Released over the button or after moving off it.
        const QPoint release = pick(0, 2) ? at : QPoint(button->width() + 5, at.y());
        note(QStringLiteral("hold %1 for %2 ms, release at (%3,%4)").arg(describePoint(button, at)).arg(ms)
                 .arg(release.x()).arg(release.y()));
        QTest::mousePress(button, Qt::LeftButton, {}, at);
        if (release != at)
            QTest::mouseMove(button, release);
        QTest::qWait(ms);
        QTest::mouseRelease(button, Qt::LeftButton, {}, release);
        return;
    }
    const auto grids = area_->findChildren<TCalendar*>();
    TCalendar* grid = grids[pick(0, int(grids.size()) - 1)];
    const QRect client = grid->clientRect();
    const QPoint at(pick(client.left(), client.right()), pick(client.top() + 11, client.bottom()));
    // Rest above, below or beside the cells: the selection steps every 60 ms.
    const QPoint rests[] = {{at.x(), 1}, {at.x(), grid->height() + 8}, {-6, at.y()}, {grid->width() + 6, at.y()}};
    const QPoint rest = rests[pick(0, 3)];
    const int ms = pick(70, 250);
    note(QStringLiteral("drag from %1 to rest at (%2,%3) for %4 ms").arg(describePoint(grid, at)).arg(rest.x())
             .arg(rest.y()).arg(ms));
    QTest::mousePress(grid, Qt::LeftButton, {}, at);
    QCursor::setPos(grid->mapToGlobal(rest));
    QTest::mouseMove(grid, rest);
    QTest::qWait(ms);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, rest);
}
