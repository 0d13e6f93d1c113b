// SPDX-License-Identifier: GPL-3.0-or-later
// The year field's edit menu: entries with captions, shortcuts and theme icons.
#include "year_field/edit_menu.hpp"

#include <QCoreApplication>
#include <QIcon>
#include <QMenu>

#include "foundation/error_report.hpp"

namespace year_field {

QMenu* makeEditMenu(QWidget* parent, const std::vector<EditMenuEntry>& entries) {
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool shortcutsShown = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    for (const EditMenuEntry& entry : entries) {
        if (!entry.caption) {
            menu->addSeparator();
            continue;
        }
        // The captions a line edit's menu has, translated where Qt's translations are.
        QString text = QCoreApplication::translate("QLineEdit", entry.caption);
        if (shortcutsShown && entry.shortcut != QKeySequence::UnknownKey)
            text += u'\t' + QKeySequence(entry.shortcut).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(entry.icon));
        if (const QIcon icon = QIcon::fromTheme(QLatin1String(entry.icon)); !icon.isNull())
            action->setIcon(icon);
        action->setEnabled(entry.enabled);
        QObject::connect(action, &QAction::triggered, menu, [run = entry.action] { foundation::guarded(run); });
    }
    return menu;
}

}  // namespace year_field
