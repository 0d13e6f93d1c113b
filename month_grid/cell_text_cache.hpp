#pragma once
// Laid-out cell texts ("1" .. "31" and the weekday names) with their widths, so a
// repaint does not shape the same few strings again and again, and whole painted cells
// (background and text), so a repaint copies pixels instead of drawing glyphs, and where
// the header row's names sit, so they are not measured on every repaint. Grids
// that paint in the same font share one table: twelve grids lay out each text once.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QStaticText>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CellTextCache {
public:
    struct Entry {
        QStaticText text;
        int width = 0;    // advance width, as QFontMetrics::horizontalAdvance gives it
        QRect ink;        // every pixel the text may touch, relative to its top-left
        std::optional<QRect> drawnInk;   // the pixels it inks, measured when first asked
    };

    // Drops everything laid out in another font.
    void useFont(const QFont& font);
    const Entry& get(const std::string& text);

    // A cell of the given size filled with background and holding the text in ink at
    // textPos, painted once into an image of the given format.
    struct CellLook {
        std::string text;
        QSize size;
        QPoint textPos;
        QRgb ink = 0;
        QRgb background = 0;
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        friend bool operator<(const CellLook& a, const CellLook& b);
    };
    const QImage& cellImage(const CellLook& look);

    // The pixels the text inks, relative to its top-left (see header_text::inkBox).
    const QRect& drawnInk(const std::string& text);

    // How far the header row's texts move up from their centred place in cells of the
    // given size (see header_text::lift), worked out once per set of names and size.
    int headerLift(const std::vector<std::string>& names, QSize cell);

private:
    struct Table;
    Entry& entry(const std::string& text);
    // The tables of the fonts in use, shared by every grid painting in that font.
    static std::vector<std::weak_ptr<Table>>& liveTables();

    std::shared_ptr<Table> table_;
};
