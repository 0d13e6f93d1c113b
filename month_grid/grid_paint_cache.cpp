// SPDX-License-Identifier: GPL-3.0-or-later
// Laid-out cell texts, header measures and grid pictures, shared by the grids of one font.
#include "month_grid/grid_paint_cache.hpp"

#include <QFontMetrics>
#include <algorithm>

#include "month_grid/header_text_layout.hpp"
#include "qt_support/one_line_layout.hpp"

namespace month_grid {

// Keeps text layouts, measurements and picture slots per font, in tables that several caches can
// share. useFont() has to come first, since the other members use table_ without checking it; it
// joins a live table for that font or makes a new one. Each cache owns its table through a shared
// pointer while the common list holds weak ones, so a table goes when its last cache leaves it.
struct GridPaintCache::Table {
    explicit Table(const QFont& f) : font(f) {}
    bool isFor(const QFont& f) const { return sameFont(f, font); }

    QFont font;
    std::unordered_map<std::string, Text> texts;   // elements never move
    std::map<std::tuple<std::vector<std::string>, int, int, bool>, std::vector<int>> headerLifts;
    qt_support::KeptPicture<BackdropLook, 8> backdrops;
    qt_support::KeptPicture<DaysLook, 8> days;
};

std::vector<std::weak_ptr<GridPaintCache::Table>>& GridPaintCache::liveTables() {
    static std::vector<std::weak_ptr<Table>> tables;
    return tables;
}

void GridPaintCache::useFont(const QFont& font) {
    if (table_ && table_->isFor(font))
        return;
    auto& tables = liveTables();
    // Sweeping expired entries first is what lets the loop below use the result of lock() without
    // a null check.
    std::erase_if(tables, [](const auto& t) { return t.expired(); });
    for (const auto& t : tables) {
        if (auto shared = t.lock(); shared->isFor(font)) {
            table_ = std::move(shared);
            return;
        }
    }
    // Replacing table_ may release the former font's table; its expired list entry then stays
    // until a later font change sweeps it.
    table_ = std::make_shared<Table>(font);
    tables.push_back(table_);
}

const GridPaintCache::Text& GridPaintCache::text(const std::string& text) { return entry(text); }

GridPaintCache::Text& GridPaintCache::entry(const std::string& text) {
    // One lookup both finds and inserts: added is true just for a new key, so each text is shaped
    // once per table.
    const auto [it, added] = table_->texts.try_emplace(text);
    Text& e = it->second;
    if (added) {
        qt_support::layOutOneLine(e.layout, QString::fromStdString(text), table_->font);
        e.width = qt_support::roundedAdvance(e.layout);
    }
    return e;
}

const QRect& GridPaintCache::drawnInk(const std::string& text) {
    Text& e = entry(text);
    // Once set, this box also takes over from the padded estimate in reach(), whose answer for the
    // same text may therefore change.
    if (!e.drawnInk)
        e.drawnInk = inkBox(table_->font, QString::fromStdString(text));
    return *e.drawnInk;
}

const QRect& GridPaintCache::reach(const std::string& text) {
    Text& e = entry(text);
    // Where the pixels it inks are known (the header's names), they are its reach.
    if (e.drawnInk)
        return *e.drawnInk;
    if (!e.reach) {
        // With an ascent of 12, a tight box at (1, -9) sized 5 x 9 moves to (1, 3), then grows to
        // (0, 2) sized 7 x 11.
        const QFontMetrics metrics(table_->font);
        // The laid-out text's top-left lies one ascent above its baseline; a pixel more on
        // every side allows for antialiasing.
        e.reach = metrics.tightBoundingRect(QString::fromStdString(text)).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    }
    return *e.reach;
}

const std::vector<int>& GridPaintCache::headerLifts(const std::vector<std::string>& names, QSize cell,
                                                    bool smallerThanGrid) {
    auto& lifts = table_->headerLifts;
    // The font is not in the key because the table already stands for one font.
    const auto key = std::make_tuple(names, cell.width(), cell.height(), smallerThanGrid);
    if (auto it = lifts.find(key); it != lifts.end())
        return it->second;
    // A new key arriving when 64 are stored empties the map, so references returned earlier
    // dangle.
    if (lifts.size() >= 64)
        lifts.clear();
    std::vector<QString> texts;
    for (const std::string& name : names)
        texts.push_back(QString::fromStdString(name));
    // Names in the grid's own font size share a single lift, repeated for each: seven names give
    // seven equal values.
    std::vector<int> lift = smallerThanGrid
                                ? month_grid::inkCentredLifts(table_->font, cell, texts)
                                : std::vector<int>(texts.size(), month_grid::lift(table_->font, cell, texts));
    return lifts.emplace(key, std::move(lift)).first->second;
}

// The reference points into the shared table, so fetch it again after useFont(), which may switch
// tables and release the old one.
qt_support::KeptPicture<GridPaintCache::BackdropLook, 8>& GridPaintCache::backdrops() { return table_->backdrops; }
qt_support::KeptPicture<GridPaintCache::DaysLook, 8>& GridPaintCache::days() { return table_->days; }

}  // namespace month_grid
