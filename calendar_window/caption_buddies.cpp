// SPDX-License-Identifier: GPL-3.0-or-later
// Makes each caption label the buddy of the control it names.
#include "calendar_window/caption_buddies.hpp"

#include <QLabel>
#include <QWidget>

namespace calendar_window {
namespace {

enum class Side { Above, LeftOf };

// The nearest label on that side whose middle lies over the control, no further away
// than twice the label's height; nullptr when there is none.
QLabel* captionOf(const QWidget& control, const QList<QLabel*>& labels, Side side) {
    const QRect c = control.geometry();
    QLabel* best = nullptr;
    int bestGap = 0;
    for (QLabel* label : labels) {
        const QRect l = label->geometry();
        const bool above = side == Side::Above;
        const int gap = above ? c.top() - (l.bottom() + 1) : c.left() - (l.right() + 1);
        const int middle = above ? l.center().x() : l.center().y();
        const int from = above ? c.left() : c.top();
        const int to = above ? c.right() : c.bottom();
        if (gap < 0 || gap > 2 * l.height() || middle < from || middle > to)
            continue;
        if (!best || gap < bestGap) {
            best = label;
            bestGap = gap;
        }
    }
    return best;
}

}  // namespace

void setCaptionBuddies(QWidget& parent) {
    const QList<QLabel*> labels = parent.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(control))
            continue;
        QLabel* caption = captionOf(*control, labels, Side::Above);
        if (!caption)
            caption = captionOf(*control, labels, Side::LeftOf);
        if (caption && !caption->buddy())
            caption->setBuddy(control);
    }
}

}  // namespace calendar_window
