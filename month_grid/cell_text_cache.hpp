#pragma once
// Laid-out cell texts ("1" .. "31" and the weekday names) with their widths, so a
// repaint does not shape the same few strings again and again.
#include <QFont>
#include <QStaticText>
#include <string>
#include <unordered_map>

class CellTextCache {
public:
    struct Entry {
        QStaticText text;
        int width = 0;    // advance width, as QFontMetrics::horizontalAdvance gives it
    };

    // Drops everything laid out in another font.
    void useFont(const QFont& font);
    const Entry& get(const std::string& text);

private:
    QFont font_;
    std::unordered_map<std::string, Entry> entries_;
};
