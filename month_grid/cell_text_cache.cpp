// Laid-out cell texts and painted cell looks, shared by the grids of one font.
#include "month_grid/cell_text_cache.hpp"

#include "month_grid/header_text_layout.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

struct CellTextCache::Table {
    explicit Table(const QFont& f) : font(f) {}
    bool isFor(const QFont& f) const { return f == font && f.resolveMask() == font.resolveMask(); }

    QFont font;
    std::unordered_map<std::string, Entry> entries;   // elements never move
    std::map<CellLook, QImage> cells;
    std::map<std::tuple<std::vector<std::string>, int, int>, int> headerLifts;
};

bool operator<(const CellTextCache::CellLook& a, const CellTextCache::CellLook& b) {
    auto key = [](const CellTextCache::CellLook& l) {
        return std::tie(l.text, l.ink, l.background, l.format);
    };
    auto geometry = [](const CellTextCache::CellLook& l) {
        return std::make_tuple(l.size.width(), l.size.height(), l.textPos.x(), l.textPos.y());
    };
    if (key(a) != key(b))
        return key(a) < key(b);
    return geometry(a) < geometry(b);
}

std::vector<std::weak_ptr<CellTextCache::Table>>& CellTextCache::liveTables() {
    static std::vector<std::weak_ptr<Table>> tables;
    return tables;
}

void CellTextCache::useFont(const QFont& font) {
    if (table_ && table_->isFor(font))
        return;
    auto& tables = liveTables();
    std::erase_if(tables, [](const auto& t) { return t.expired(); });
    for (const auto& t : tables) {
        if (auto shared = t.lock(); shared->isFor(font)) {
            table_ = std::move(shared);
            return;
        }
    }
    table_ = std::make_shared<Table>(font);
    tables.push_back(table_);
}

const CellTextCache::Entry& CellTextCache::get(const std::string& text) { return entry(text); }

CellTextCache::Entry& CellTextCache::entry(const std::string& text) {
    auto& entries = table_->entries;
    auto it = entries.find(text);
    if (it == entries.end()) {
        const QString s = QString::fromStdString(text);
        const QFontMetrics metrics(table_->font);
        Entry e;
        e.text.setText(s);
        e.text.setTextFormat(Qt::PlainText);
        e.text.setPerformanceHint(QStaticText::AggressiveCaching);
        e.text.prepare(QTransform(), table_->font);
        e.width = metrics.horizontalAdvance(s);
        // The static text's top-left lies one ascent above its baseline; a pixel more on
        // every side allows for antialiasing.
        e.ink = metrics.tightBoundingRect(s).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
        it = entries.emplace(text, std::move(e)).first;
    }
    return it->second;
}

const QImage& CellTextCache::cellImage(const CellLook& look) {
    auto& cells = table_->cells;
    if (auto it = cells.find(look); it != cells.end())
        return it->second;
    // Only a palette or size that keeps changing could fill it; start again then.
    if (cells.size() >= 1024)
        cells.clear();
    QImage image(look.size, look.format);
    image.fill(QColor::fromRgba(look.background));
    {
        QPainter p(&image);
        p.setFont(table_->font);
        p.setPen(QColor::fromRgba(look.ink));
        p.drawStaticText(look.textPos, get(look.text).text);
    }
    return cells.emplace(look, std::move(image)).first->second;
}

const QRect& CellTextCache::drawnInk(const std::string& text) {
    Entry& e = entry(text);
    if (!e.drawnInk)
        e.drawnInk = header_text::inkBox(table_->font, QString::fromStdString(text));
    return *e.drawnInk;
}

int CellTextCache::headerLift(const std::vector<std::string>& names, QSize cell) {
    auto& lifts = table_->headerLifts;
    const auto key = std::make_tuple(names, cell.width(), cell.height());
    if (auto it = lifts.find(key); it != lifts.end())
        return it->second;
    if (lifts.size() >= 64)
        lifts.clear();
    std::vector<QString> texts;
    for (const std::string& name : names)
        texts.push_back(QString::fromStdString(name));
    return lifts.emplace(key, header_text::lift(table_->font, cell, texts)).first->second;
}
