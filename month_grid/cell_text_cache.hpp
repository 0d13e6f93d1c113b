#pragma once
// Laid-out cell texts ("1" .. "31" and the weekday names) with their widths, so a
// repaint does not shape the same few strings again and again. Grids that paint in the
// same font share one table: twelve grids lay out each text once.
#include <QFont>
#include <QRect>
#include <QStaticText>
#include <memory>
#include <string>
#include <vector>

class CellTextCache {
public:
    struct Entry {
        QStaticText text;
        int width = 0;    // advance width, as QFontMetrics::horizontalAdvance gives it
        QRect ink;        // every pixel the text may touch, relative to its top-left
    };

    // Drops everything laid out in another font.
    void useFont(const QFont& font);
    const Entry& get(const std::string& text);

private:
    struct Table;
    // The tables of the fonts in use, shared by every grid painting in that font.
    static std::vector<std::weak_ptr<Table>>& liveTables();

    std::shared_ptr<Table> table_;
};
