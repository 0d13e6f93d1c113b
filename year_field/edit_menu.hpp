// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year field's edit menu, the one a line edit shows on a right click: Undo, Redo,
// Cut, Copy, Paste, Delete and Select All, with their shortcuts, each enabled as the
// field's rules allow. Made by the field itself, so that what pastes and edits goes
// through those rules, rather than found among QLineEdit's own menu's entries.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace year_field {

// One entry: its caption, standard shortcut, theme icon name, whether it is enabled,
// and what it does.
struct EditMenuEntry {
    const char* caption;
    QKeySequence::StandardKey shortcut;   // QKeySequence::UnknownKey: none shown
    const char* icon;
    bool enabled;
    std::function<void()> action;
};

// A menu of the entries, a separator where an entry's caption is null; it deletes
// itself once closed.
QMenu* makeEditMenu(QWidget* parent, const std::vector<EditMenuEntry>& entries);

}  // namespace year_field
