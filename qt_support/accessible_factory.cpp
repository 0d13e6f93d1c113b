// SPDX-License-Identifier: GPL-3.0-or-later
// Installing accessibility factories once, and replacing interfaces made too early.
#include "qt_support/accessible_factory.hpp"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace qt_support {

void useAccessibleFactory(QWidget* widget, QAccessible::InterfaceFactory factory,
                          bool (*isOwn)(QAccessibleInterface*)) {
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) == installed.end()) {
        QAccessible::installFactory(factory);
        installed.push_back(factory);
    }
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && !isOwn(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace qt_support
