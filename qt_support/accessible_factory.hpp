// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget class's own accessible interface, made by the class's factory.
#include <QAccessible>

class QWidget;

namespace qt_support {

// Has Qt make the widget's accessible interface with `factory`: installs the factory once
// for the process, and drops an interface Qt made for the widget while its base class
// was being built (one that `isOwn` does not accept), so that the next query makes the
// widget's own. Called from the widget's constructor.
void useAccessibleFactory(QWidget* widget, QAccessible::InterfaceFactory factory,
                          bool (*isOwn)(QAccessibleInterface*));

// An `isOwn` for interfaces of a class of their own.
template <class Interface>
bool isInterfaceOf(QAccessibleInterface* iface) {
    return dynamic_cast<Interface*>(iface) != nullptr;
}

}  // namespace qt_support
