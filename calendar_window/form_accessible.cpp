// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessible interface: Qt's widget interface in the role of a window, so
// that screen readers announce it as one, by its title, when it gets the focus.
#include "calendar_window/form_accessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "calendar_window/unit1.hpp"
#include "qt_support/accessible_factory.hpp"

namespace {

QAccessibleInterface* formFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        if (auto* form = qobject_cast<TForm1*>(object))
            return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

}  // namespace

namespace window {

void installFormAccessibility(TForm1* form) {
    qtsupport::useAccessibleFactory(form, &formFactory, [](QAccessibleInterface* iface) {
        return iface->role() == QAccessible::Window;
    });
}

}  // namespace window
