#include "month_grid/cell_text_cache.hpp"

#include <QFontMetrics>

void CellTextCache::useFont(const QFont& font) {
    if (font == font_ && font.resolveMask() == font_.resolveMask())
        return;
    font_ = font;
    entries_.clear();
}

const CellTextCache::Entry& CellTextCache::get(const std::string& text) {
    auto it = entries_.find(text);
    if (it == entries_.end()) {
        const QString s = QString::fromStdString(text);
        Entry e;
        e.text.setText(s);
        e.text.setTextFormat(Qt::PlainText);
        e.text.setPerformanceHint(QStaticText::AggressiveCaching);
        e.text.prepare(QTransform(), font_);
        e.width = QFontMetrics(font_).horizontalAdvance(s);
        it = entries_.emplace(text, std::move(e)).first;
    }
    return it->second;
}
