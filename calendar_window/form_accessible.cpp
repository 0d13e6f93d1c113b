// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessible interface: Qt's widget interface in the role of a window, so
// that screen readers announce it as one, by its title, when it gets the focus.
#include "calendar_window/form_accessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "calendar_window/unit1.hpp"
#include "qt_support/accessible_factory.hpp"

namespace {

// Named by its title unless it was given an accessible name: what Qt's widget interface
// gives a window depends on the Qt release (Qt 6.11 gives none), the title does not.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm1* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* formFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        if (auto* form = qobject_cast<TForm1*>(object))
            return new FormAccessible(form);
    return nullptr;
}

}  // namespace

namespace calendar_window {

void installFormAccessibility(TForm1* form) {
    qt_support::useAccessibleFactory(form, &formFactory, &qt_support::isInterfaceOf<FormAccessible>);
}

}  // namespace calendar_window
