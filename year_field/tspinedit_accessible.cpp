#include "year_field/tspinedit_accessible.hpp"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "foundation/error_report.hpp"
#include "year_field/tspinedit.hpp"

namespace {

// QLineEdit keeps this much room between its text area and the first character.
constexpr int kLineEditMarginX = 2;
constexpr int kLineEditMarginY = 1;

class YearFieldAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
public:
    explicit YearFieldAccessible(TSpinEdit* field) : QAccessibleWidget(field, QAccessible::SpinBox) {
        // QLineEdit tells of text edits; a spin box also tells its new value.
        valueChanged_ = QObject::connect(field, &QLineEdit::textChanged, field, [field] {
            if (!QAccessible::isActive())
                return;
            QAccessibleValueChangeEvent event(field, field->Value());
            QAccessible::updateAccessibility(&event);
        });
    }
    ~YearFieldAccessible() override { QObject::disconnect(valueChanged_); }

    TSpinEdit* field() const { return static_cast<TSpinEdit*>(widget()); }

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->text();
        // The name comes from the buddy label ("Год:") the window gives the field.
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly() || field()->ReadOnly;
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
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok || field()->ReadOnly || field()->isReadOnly())
            return;
        // The write raises OnChange, whose handler may fail like any other.
        foundation::guarded([&] { field()->setValue(v); });
    }
    QVariant maximumValue() const override { return field()->MaxValue; }
    QVariant minimumValue() const override { return field()->MinValue; }
    QVariant minimumStepSize() const override { return field()->Increment; }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !field()->hasSelectedText())
            return;
        *start = field()->selectionStart();
        *end = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString t = field()->text();
        start = std::clamp(start, 0, int(t.size()));
        end = std::clamp(end, start, int(t.size()));
        return t.mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }

    // The field holds at most a few characters, which its text area always shows whole,
    // so characters lie where the font's advances put them from the area's left edge.
    QRect characterRect(int offset) const override {
        const QString t = field()->text();
        if (offset < 0 || offset >= t.size())
            return {};
        const QFontMetrics fm(field()->font());
        const QPoint origin = textOrigin();
        const QRect r(origin.x() + fm.horizontalAdvance(t.left(offset)), origin.y(),
                      fm.horizontalAdvance(t.at(offset)), fm.height());
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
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
    QPoint textOrigin() const {
        const QRect area = field()->rect().marginsRemoved(field()->textMargins());
        return area.topLeft() + QPoint(kLineEditMarginX, kLineEditMarginY);
    }

    QMetaObject::Connection valueChanged_;
};

QAccessibleInterface* yearFieldFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TSpinEdit::staticMetaObject.className()))
        if (auto* field = qobject_cast<TSpinEdit*>(object))
            return new YearFieldAccessible(field);
    return nullptr;
}

}  // namespace

namespace spin {

void installYearFieldAccessibility(TSpinEdit* field) {
    static const bool installed = [] {
        QAccessible::installFactory(&yearFieldFactory);
        return true;
    }();
    (void)installed;
    // While a reader listens, QLineEdit's constructor has already made Qt's line-edit
    // interface for this object; drop it so that the next query makes the spin box.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    if (iface && !dynamic_cast<YearFieldAccessible*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace spin
