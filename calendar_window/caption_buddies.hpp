// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which label names which control: the window places each month's name just above its
// grid and "Год:" just left of the year field. Each such label becomes the control's
// buddy (QLabel::setBuddy), which is where Qt's accessibility finds a control's name.
class QWidget;

namespace calendar_window {

// Makes every label among the direct children of parent the buddy of the control it
// stands over or left of, if any.
void setCaptionBuddies(QWidget& parent);

}  // namespace calendar_window
