#pragma once
// The caption a control is known by: the sibling label standing just above it or just
// left of it (the window places each month's name over its grid and "Год:" left of the
// year field). Used to name controls for screen readers.
#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace app {

enum class CaptionSide { Above, LeftOf };

// The nearest sibling label on that side whose middle lies over the control, no further
// away than twice the label's height; nullptr when there is none.
inline QLabel* captionLabel(const QWidget& control, CaptionSide side) {
    const QWidget* parent = control.parentWidget();
    if (!parent)
        return nullptr;
    const QRect c = control.geometry();
    QLabel* best = nullptr;
    int bestGap = 0;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry();
        const bool above = side == CaptionSide::Above;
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

// Adds the caption label to a control's accessible relations as its Label, unless the
// relations already hold it (a buddy label).
inline void addCaptionRelation(QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& relations,
                               QAccessible::Relation match, QLabel* caption) {
    if (!(match & QAccessible::Label) || !caption)
        return;
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(caption);
    const bool known = std::any_of(relations.cbegin(), relations.cend(),
                                   [label](const auto& r) { return r.first == label; });
    if (label && !known)
        relations.append({label, QAccessible::Label});
}

}  // namespace app
