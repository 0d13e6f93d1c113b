// SPDX-License-Identifier: GPL-3.0-or-later
// The year field for screen readers: a spin box with its value, range, step and text.
#include "year_field/tspinedit_accessible.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/error_report.hpp"
#include "year_field/tspinedit.hpp"
#include "qt_support/accessible_factory.hpp"
#include "year_field/year_edit_box.hpp"

namespace year_field {

// The field is one spin box with the text of its edit box; the edit box itself is no
// object of its own for a reader (it is no child), as in Qt's spin boxes.
class YearFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
public:
    explicit YearFieldAccessible(TSpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {
        // QLineEdit tells of text edits; a spin box also tells its new value.
        valueChanged_ = QObject::connect(field->box_, &QLineEdit::textChanged, field, [field] {
            if (!QAccessible::isActive())
                return;
            QAccessibleValueChangeEvent event(field, field->Value());
            QAccessible::updateAccessibility(&event);
        });
    }
    ~YearFieldAccessible() override { QObject::disconnect(valueChanged_); }

    // The field has its edit box once it is past the start of its constructor.
    static bool ready(const TSpinEdit& field) { return field.box_ != nullptr; }

    TSpinEdit* field() const { return static_cast<TSpinEdit*>(widget()); }
    YearEditBox* box() const { return field()->box_; }

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->text();
        // The name comes from the buddy label ("Год:") the window gives the field.
        return QAccessibleWidget::text(t);
    }

    // The edit box is the field itself to assistive tools, and the button pair is a mouse
    // aid for what the Up and Down keys and the value interface already do: like the spin
    // boxes of Qt and GTK, the field shows none of its parts, so no unnamed object stands
    // in for them.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly();
        s.editable = !s.readOnly && field()->EditorEnabled;
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleValueInterface: the year as the field reads it now, never clamped.
    QVariant currentValue() const override { return field()->Value(); }
    void setCurrentValue(const QVariant& value) override {
        // A client may send any number: taken as a double, a value beyond int's range
        // saturates (the field then clamps it to its own), and one that is no number
        // is refused.
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || std::isnan(d) || field()->isReadOnly())
            return;
        constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        const int v = d <= kMin ? kMin : d >= kMax ? kMax : int(d);
        // The write raises OnChange, whose handler may fail like any other.
        foundation::guarded([&] { field()->setValue(v); });
    }
    QVariant maximumValue() const override { return field()->MaxValue; }
    QVariant minimumValue() const override { return field()->MinValue; }
    QVariant minimumStepSize() const override { return field()->Increment; }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !box()->hasSelectedText())
            return;
        *start = box()->selectionStart();
        *end = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            box()->deselect();
    }
    // Offsets from a client may be anything: they are taken within the text first.
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        start = clampedOffset(start);
        box()->setSelection(start, clampedOffset(end) - start);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(clampedOffset(position)); }
    QString text(int start, int end) const override {
        const QString t = field()->text();
        start = std::clamp(start, 0, int(t.size()));
        end = std::clamp(end, start, int(t.size()));
        return t.mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }

    // The field holds at most a few characters, which its text area always shows whole,
    // so characters lie where the font's advances put them from the line's left end.
    // Qt's AT-SPI bridge asks for each offset of a client's range in turn, however far
    // past the text: an offset outside it costs only the comparison.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= box()->text().size())
            return {};
        const QString t = field()->text();
        const QFontMetrics fm(field()->font());
        const QPoint origin = textOrigin();
        const QRect r(origin.x() + fm.horizontalAdvance(t.left(offset)), origin.y(),
                      fm.horizontalAdvance(t.at(offset)), fm.height());
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // Only a point on the field is mapped, so the arithmetic stays within the screen.
        if (!QRect(field()->mapToGlobal(QPoint(0, 0)), field()->size()).contains(point))
            return -1;
        const QString t = field()->text();
        const QFontMetrics fm(field()->font());
        const int x = field()->mapFromGlobal(point).x() - textOrigin().x();
        for (int i = 0; i < t.size(); ++i)
            if (x >= 0 && x < fm.horizontalAdvance(t.left(i + 1)))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    int clampedOffset(int offset) const { return std::clamp(offset, 0, int(box()->text().size())); }

    // In field coordinates, where the edit box puts its line.
    QPoint textOrigin() const { return box()->pos() + box()->textOrigin(); }

    QMetaObject::Connection valueChanged_;
};

namespace {

// The edit box tells of its text, caret and selection as QLineEdit does, with itself as
// the object: to a reader that is a second, unnamed object inside the spin button, which
// it takes for the one with the focus (the box's focus proxy is the field) and which is
// no child of the field. A reader then hears the text and no longer the spin button's
// value. So its events are told as the field's, and the box never appears to a reader.
// Qt passes every event to one update handler, in place of its platform's: events that
// are not the box's go on unchanged, to the handler installed before this one where
// there is one (a test's recorder), else to the platform.
QAccessible::UpdateHandler g_previousHandler = nullptr;

void tellAsTheField(QAccessibleEvent* event);

void passOn(QAccessibleEvent* event) {
    if (g_previousHandler) {
        g_previousHandler(event);
        return;
    }
    // With no handler of its own, Qt tells the platform.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&tellAsTheField);
}

void tellAsTheField(QAccessibleEvent* event) {
    // Newer Qt hands over the edit box's text events even while no reader listens:
    // those stay as they are, and as cheap.
    auto* box = QAccessible::isActive() ? qobject_cast<YearEditBox*>(event->object()) : nullptr;
    TSpinEdit* field = box ? qobject_cast<TSpinEdit*>(box->parent()) : nullptr;
    if (!field) {
        passOn(event);
        return;
    }
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent told(field, e->changePosition(), e->textInserted());
        passOn(&told);
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent told(field, e->changePosition(), e->textRemoved());
        passOn(&told);
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent told(field, e->changePosition(), e->textRemoved(), e->textInserted());
        passOn(&told);
        break;
    }
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        QAccessibleTextSelectionEvent told(field, e->selectionStart(), e->selectionEnd());
        told.setCursorPosition(e->cursorPosition());
        passOn(&told);
        break;
    }
    case QAccessible::TextCaretMoved: {
        auto* e = static_cast<QAccessibleTextCursorEvent*>(event);
        QAccessibleTextCursorEvent told(field, e->cursorPosition());
        passOn(&told);
        break;
    }
    default:
        // The box's own appearance, state and name: nothing a reader knows it by.
        break;
    }
}

QAccessibleInterface* yearFieldFactory(const QString& className, QObject* object) {
    // Not while the field is still making its edit box: Qt's plain widget interface
    // stands in until the constructor replaces it.
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className()))
        if (auto* field = qobject_cast<TSpinEdit*>(object); field && YearFieldAccessible::ready(*field))
            return new YearFieldAccessible(field);
    return nullptr;
}

}  // namespace

void installYearFieldAccessibility(TSpinEdit* field) {
    qt_support::useAccessibleFactory(field, &yearFieldFactory, &qt_support::isInterfaceOf<YearFieldAccessible>);
    static const bool handlerInstalled = [] {
        g_previousHandler = QAccessible::installUpdateHandler(&tellAsTheField);
        return true;
    }();
    (void)handlerInstalled;
}

}  // namespace year_field
