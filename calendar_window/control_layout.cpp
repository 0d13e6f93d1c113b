// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling and tab order of a window's controls, read through their properties.
#include "calendar_window/control_layout.hpp"

#include <QFont>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "calendar_window/text_scaling.hpp"

namespace calendar_window {

void scaleToTextHeight(QWidget& window, const QList<QWidget*>& controls, int designedTextHeight, int dpi,
                       const std::function<int(const QFont&)>& measureTextHeight) {
    const int fontHeight = fontHeightAt(usableDensity(dpi));
    // Font heights are negative here while setPixelSize() needs a positive size, hence the sign
    // change: -11 becomes 11 pixels. At the design height the window's font stays untouched.
    if (fontHeight != kDesignFontHeight) {
        QFont f = window.font();
        f.setPixelSize(-fontHeight);
        window.setFont(f);
    }
    // Measured after the font change, so n belongs to the new font. A height equal to the designed
    // one needs no scaling, and zero or less gives nothing to scale by.
    const int n = measureTextHeight(window.font());
    if (n == designedTextHeight || n <= 0)
        return;
    for (QWidget* w : controls) {
        const QRect g = w->geometry();
        // Computed from the current geometry, so a second call would scale bounds that are already
        // scaled.
        const Bounds b = scaleBounds({g.x(), g.y(), g.width(), g.height()}, n);
        const bool heightFromFont = w->sizePolicy().verticalPolicy() == QSizePolicy::Fixed;
        w->setGeometry(b.left, b.top, b.width, heightFromFont ? g.height() : b.height);
    }
}

void setTabOrder(const QList<QWidget*>& controls) {
    std::vector<std::pair<int, QWidget*>> order;
    for (QWidget* w : controls) {
        bool known = false;
        // A missing property leaves known false, so it is not mistaken for tab position 0.
        const int tab = w->property("TabOrder").toInt(&known);
        if (known && tab >= 0)
            order.emplace_back(tab, w);
    }
    // Stable, so controls with equal numbers keep their order in the list.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Links neighbours in ascending order: numbers 2, 0, 1 give 0 to 1, then 1 to 2. Fewer than
    // two controls link nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

}  // namespace calendar_window
