// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program takes no drops: drag-and-drop messages from other clients (Xdnd on X11)
// are dropped before Qt sees them. Qt's drag code otherwise trusts their contents: one
// XdndEnter naming the program's own window as the drag source was enough to leave the
// window ignoring keys, clicks and the close request.
class QApplication;

namespace app {

// Installs the filter for the application's lifetime; does nothing off X11.
void refuseDragAndDrop(QApplication& application);

}  // namespace app
