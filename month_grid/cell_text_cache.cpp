// SPDX-License-Identifier: GPL-3.0-or-later
// Laid-out cell texts, painted day cells and grid backdrops, shared by the grids of one font.
#include "month_grid/cell_text_cache.hpp"

#include "month_grid/header_text_layout.hpp"
#include "qt_support/one_line_layout.hpp"
#include "qt_support/pixel_copy.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

// Only a palette or size that keeps changing could fill a list of looks; it starts
// again then.
constexpr std::size_t kMaxLooks = 16;

}  // namespace

struct CellTextCache::Table {
    explicit Table(const QFont& f) : font(f) {}
    bool isFor(const QFont& f) const { return header_text::sameFont(f, font); }

    QFont font;
    std::unordered_map<std::string, Entry> entries;   // elements never move
    std::deque<DayCells> days;                        // elements never move
    std::deque<std::pair<BackdropLook, Backdrop>> backdrops;
    std::map<std::tuple<std::vector<std::string>, int, int, bool>, std::vector<int>> headerLifts;
};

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
    const auto [it, added] = table_->entries.try_emplace(text);
    Entry& e = it->second;
    if (added) {
        layOutOneLine(e.text, QString::fromStdString(text), table_->font);
        e.width = roundedAdvance(e.text);
    }
    return e;
}

CellTextCache::DayCells& CellTextCache::dayCells(const DayLook& look) {
    auto& days = table_->days;
    for (DayCells& cells : days)
        if (cells.look == look)
            return cells;
    // Grids hand out references only for the paint at hand: dropping all is safe here.
    if (days.size() >= kMaxLooks)
        days.clear();
    days.push_back({look, {}, {}, {}});
    return days.back();
}

const QImage& CellTextCache::dayCell(DayCells& cells, int day, bool selected) {
    day = std::clamp(day, 0, kMaxDay);
    QImage& image = cells.images[std::size_t(selected ? kMaxDay + 1 + day : day)];
    if (!image.isNull())
        return image;
    const DayLook& look = cells.look;
    image = paintedPicture(look.cell, look.format, [&](QImage& drawn) {
        drawn.fill(QColor::fromRgba(selected ? look.selectedBackground : look.background));
        if (day > 0) {
            QPainter p(&drawn);
            p.setPen(QColor::fromRgba(selected ? look.selectedInk : look.ink));
            drawDay(p, look, QPoint(0, 0), day);
        }
    });
    return image;
}

// A day's number in the cell at cellTopLeft, in the painter's pen: centred as the grid
// centres any day, on the cell's width and on one line.
void CellTextCache::drawDay(QPainter& p, const DayLook& look, QPoint cellTopLeft, int day) {
    const Entry& t = get(std::to_string(day));
    t.text.draw(&p, cellTopLeft + QPoint(header_text::centredLeft(look.cell.width(), t.width),
                                         header_text::centredTop(look.cell.height(), look.lineHeight)));
}

const QImage& CellTextCache::daySheet(DayCells& cells, const QImage& line) {
    if (!cells.sheet.isNull() && (cells.sheetLine.cacheKey() == line.cacheKey() || cells.sheetLine == line))
        return cells.sheet;
    const DayLook& look = cells.look;
    const QSize cell = look.cell;
    cells.sheet = paintedPicture(QSize(kMaxDay * (cell.width() + 1), cell.height()), look.format, [&](QImage& sheet) {
        sheet.fill(QColor::fromRgba(look.background));
        {
            // The pixels of the days' cell pictures: each number drawn as there, within its
            // cell. One painter for all: a painter's set-up costs more than a number.
            QPainter p(&sheet);
            p.setPen(QColor::fromRgba(look.ink));
            for (int day = 1; day <= kMaxDay; ++day) {
                const QRect place(QPoint((day - 1) * (cell.width() + 1), 0), cell);
                p.setClipRect(place);
                drawDay(p, look, place.topLeft(), day);
            }
        }
        PixelCanvas canvas(sheet, {sheet.rect()});
        for (int day = 1; day <= kMaxDay; ++day)
            canvas.copy(day * (cell.width() + 1) - 1, 0, line, line.rect());
    });
    cells.sheetLine = line;
    return cells.sheet;
}

CellTextCache::Backdrop& CellTextCache::backdrop(const BackdropLook& look, const std::function<void(QImage&)>& paint) {
    auto& backdrops = table_->backdrops;
    for (auto& [key, backdrop] : backdrops)
        if (key == look)
            return backdrop;
    if (backdrops.size() >= kMaxLooks)
        backdrops.clear();
    backdrops.emplace_back(look, Backdrop{paintedPicture(look.size, look.format, paint), std::nullopt});
    return backdrops.back().second;
}

const QRect& CellTextCache::drawnInk(const std::string& text) {
    Entry& e = entry(text);
    if (!e.drawnInk)
        e.drawnInk = header_text::inkBox(table_->font, QString::fromStdString(text));
    return *e.drawnInk;
}

const QRect& CellTextCache::reach(const std::string& text) {
    Entry& e = entry(text);
    // Where the pixels it inks are known (the header's names), they are its reach.
    if (e.drawnInk)
        return *e.drawnInk;
    if (!e.reach) {
        const QFontMetrics metrics(table_->font);
        // The laid-out text's top-left lies one ascent above its baseline; a pixel more on
        // every side allows for antialiasing.
        e.reach = metrics.tightBoundingRect(QString::fromStdString(text)).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    }
    return *e.reach;
}

const std::vector<int>& CellTextCache::headerLifts(const std::vector<std::string>& names, QSize cell,
                                                   bool smallerThanGrid) {
    auto& lifts = table_->headerLifts;
    const auto key = std::make_tuple(names, cell.width(), cell.height(), smallerThanGrid);
    if (auto it = lifts.find(key); it != lifts.end())
        return it->second;
    if (lifts.size() >= 64)
        lifts.clear();
    std::vector<QString> texts;
    for (const std::string& name : names)
        texts.push_back(QString::fromStdString(name));
    std::vector<int> lift = smallerThanGrid
                                ? header_text::inkCentredLifts(table_->font, cell, texts)
                                : std::vector<int>(texts.size(), header_text::lift(table_->font, cell, texts));
    return lifts.emplace(key, std::move(lift)).first->second;
}
