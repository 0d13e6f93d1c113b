// SPDX-License-Identifier: GPL-3.0-or-later
// Reference: the floor of the year calendar's start-up. One plain widget of the window's
// size whose one paint puts the very pixels of the calendar's window on screen with the
// least work: every distinct text shaped once, one glyph run per colour and face, and
// plain fills for the background, the lines and the bevels; no child widgets, no caches.
// Where things go comes from the program's Qt-free date model and grid geometry and from
// the header names' placing rules; what they look like is drawn here. scripts/bench
// checks that its pixels are the calendar's, pixel for pixel, before it measures.
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QtMath>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include "bench_support.hpp"
#include "month_grid/calendar_model.hpp"
#include "month_grid/grid_geometry.hpp"
#include "month_grid/header_text_layout.hpp"
#include "month_grid/locale_day_names.hpp"
#include "month_grid/weekday_names.hpp"

namespace {

struct Place {
    int left, top;
    const char* text;
};

// The captions, in month order, then the year field's.
constexpr Place kCaptions[] = {
    {63, 54, "Январь"},    {202, 54, "Февраль"}, {356, 54, "Март"},     {487, 54, "Апрель"},
    {71, 166, "Май"},      {211, 166, "Июнь"},   {355, 166, "Июль"},    {489, 166, "Август"},
    {57, 278, "Сентябрь"}, {204, 278, "Октябрь"}, {351, 278, "Ноябрь"}, {482, 278, "Декабрь"},
    {22, 10, "Год:"},
};
// The grids' outer top-left corners, in month order; each is 129 x 89 with a 2-pixel frame.
constexpr std::array<std::array<int, 2>, 12> kGrids = {{{16, 72},  {160, 72},  {304, 72},  {448, 72},
                                                        {16, 184}, {160, 184}, {304, 184}, {448, 184},
                                                        {16, 296}, {160, 296}, {304, 296}, {456, 296}}};
constexpr QSize kGridSize(129, 89);
constexpr int kFrame = 2;
// The year field.
constexpr QRect kField(50, 6, 49, 22);
constexpr int kPairWidth = 15;

// Sunday-first stand-alone names of the user's time locale, of the widest form whose
// seven names keep their free pixels in a header cell: the locales the bench runs in
// (C, ru_RU, …) fit at the grid's size.
month_grid::WeekdayNames fittingNames(const QFont& font, int cellWidth) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string name = month_grid::userTimeLocaleName();
    const bool root = name.empty() || name == "C" || name.starts_with("C.") || name == "POSIX";
    const icu::DateFormatSymbols symbols(root ? icu::Locale("") : icu::Locale::createCanonical(name.c_str()),
                                         status);
    month_grid::WeekdayNames chosen;
    int chosenWidth = -1;
    for (const auto form : {icu::DateFormatSymbols::ABBREVIATED, icu::DateFormatSymbols::SHORT,
                            icu::DateFormatSymbols::NARROW}) {
        int32_t count = 0;
        const icu::UnicodeString* days =
            U_SUCCESS(status) ? symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, form) : nullptr;
        if (!days || count < 8)
            continue;
        std::array<QString, 7> texts;
        int width = 0;
        for (int i = 0; i < 7; ++i) {
            texts[std::size_t(i)] = QString(reinterpret_cast<const QChar*>(days[i + 1].getBuffer()), days[i + 1].length());
            width += month_grid::advance(font, texts[std::size_t(i)]);
        }
        // Only a wider form than one that fits is drawn to see whether it fits.
        if (width <= chosenWidth)
            continue;
        const bool fits = std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
            const month_grid::Measure m = month_grid::measure(font, text);
            return month_grid::overreach(m.ink, month_grid::headerLeft(m.ink, m.advance, cellWidth), cellWidth) == 0;
        });
        if (!fits)
            continue;
        for (int i = 0; i < 7; ++i)
            chosen[std::size_t(i)] = texts[std::size_t(i)].toStdString();
        chosenWidth = width;
    }
    return chosen;
}

// The glyphs of one colour in one face, from every text drawn in them.
struct Run {
    QRgb colour;
    QRawFont face;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

class Texts {
public:
    // A text shaped once: its glyphs with the line's top left at (0, 0), its advance.
    struct Shaped {
        QList<QGlyphRun> runs;
        int advance = 0;     // rounded, as QFontMetrics gives it
        qreal exact = 0;
    };

    // Shapes the distinct texts together, as the lines of one layout: one shaping pass
    // instead of one per text.
    void shapeAll(const QFont& font, const QStringList& distinct) {
        QTextLayout layout(distinct.join(QChar::LineSeparator), font);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<QTextLine> lines;
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            lines.push_back(layout.createLine());
            lines.back().setPosition(QPointF(0, 0));   // each line's glyphs from its own top left
        }
        layout.endLayout();
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            const QTextLine& line = lines[std::size_t(i)];
            shaped_[distinct[i]] = {line.glyphRuns(), qRound(line.naturalTextWidth()), line.naturalTextWidth()};
        }
    }

    const Shaped& shape(const QString& text) const { return shaped_.at(text); }

    void add(const Shaped& text, QPoint at, QRgb colour) {
        for (const QGlyphRun& g : text.runs) {
            const QRawFont face = g.rawFont();
            auto run = std::find_if(runs_.begin(), runs_.end(),
                                    [&](const Run& r) { return r.colour == colour && r.face == face; });
            if (run == runs_.end())
                run = runs_.insert(runs_.end(), {colour, face, {}, {}});
            run->glyphs += g.glyphIndexes();
            for (const QPointF& p : g.positions())
                run->positions.append(p + at);
        }
    }

    void draw(QPainter& p) const {
        for (const Run& r : runs_) {
            QGlyphRun run;
            run.setRawFont(r.face);
            run.setGlyphIndexes(r.glyphs);
            run.setPositions(r.positions);
            p.setPen(QColor::fromRgba(r.colour));
            p.drawGlyphRun(QPointF(0, 0), run);
        }
    }

private:
    std::map<QString, Shaped> shaped_;   // in the window's one font
    std::vector<Run> runs_;
};

// An L of one-pixel lines: the left side and the top, or the bottom and the right side.
void topLeft(QPainter& p, const QRect& r, const QColor& c) {
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
}
void bottomRight(QPainter& p, const QRect& r, const QColor& c) {
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}
// Two rings: outer (c1 above and left, c2 below and right), inner (c3, c4).
void bevel(QPainter& p, const QRect& r, const QColor& c1, const QColor& c2, const QColor& c3, const QColor& c4) {
    topLeft(p, r.adjusted(0, 0, -1, -1), c1);
    bottomRight(p, r, c2);
    topLeft(p, r.adjusted(1, 1, -2, -2), c3);
    bottomRight(p, r.adjusted(1, 1, -1, -1), c4);
}

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(const QFont& font) {
        setWindowTitle(QStringLiteral("Form1"));
        setGeometry(689, 341, 648, 456);
        setFont(font);
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (int i = 0; i < 12; ++i)
            months_[std::size_t(i)] = std::make_unique<month_grid::CalendarModel>();
        geometry_.resize(kGridSize.width() - 2 * kFrame, kGridSize.height() - 2 * kFrame);
        month_grid::setShortDayNames(fittingNames(font, geometry_.columnWidth()));
        setYear(months_[0]->Year());
    }

    // The stored 648 x 456 is the outer frame's: as in the calendar, the client area
    // shrinks by the decorations once they are known, by the first expose at the latest.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Resize || e->type() == QEvent::Move
            || e->type() == QEvent::WindowActivate) {
            fitFrame();
            if (e->type() == QEvent::Show && windowHandle())
                windowHandle()->installEventFilter(this);
        }
        return QWidget::event(e);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Expose)
            fitFrame();
        return false;
    }

    void setYear(int year) {
        year_ = year;
        for (int i = 0; i < 12; ++i) {
            month_grid::CalendarModel& m = *months_[std::size_t(i)];
            m.setUseCurrentDate(false);
            m.setDay(std::min(m.Day(), std::min(month_grid::daysInMonth(year, m.Month()), month_grid::daysInMonth(year, i + 1))));
            m.setYear(year);
            m.setMonth(i + 1);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette& pal = palette();
        auto active = [&](QPalette::ColorRole role) { return pal.color(QPalette::Active, role); };
        p.fillRect(rect(), pal.color(QPalette::Button));
        Texts texts;
        const QFont& f = font();
        // Every text the window shows, once.
        QStringList distinct;
        for (const Place& c : kCaptions)
            distinct << QString::fromUtf8(c.text);
        distinct << QString::number(year_);
        for (int col = 0; col < 7; ++col)
            distinct << QString::fromStdString(months_[0]->cellText(col, 0));
        int mostDays = 0;
        for (const auto& m : months_)
            mostDays = std::max(mostDays, m->daysThisMonth());
        for (int day = 1; day <= mostDays; ++day)
            distinct << QString::number(day);
        distinct.removeDuplicates();
        texts.shapeAll(f, distinct);
        const QRgb ink = pal.color(QPalette::Text).rgba();
        for (const Place& c : kCaptions)
            texts.add(texts.shape(QString::fromUtf8(c.text)), {c.left, c.top}, ink);
        paintField(p, texts);
        for (int i = 0; i < 12; ++i)
            paintGrid(p, texts, *months_[std::size_t(i)], QPoint(kGrids[std::size_t(i)][0], kGrids[std::size_t(i)][1]),
                      active);
        texts.draw(p);
        // The header cells' raised edges go over their names, where a name's marks reach
        // them.
        for (const QRect& r : edges_) {
            bottomRight(p, r, active(QPalette::Dark));
            topLeft(p, r, active(QPalette::Light));
        }
        edges_.clear();
    }

private:
    void fitFrame() {
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        if (fitted_ || !isVisible() || frame.isNull())
            return;
        fitted_ = true;
        resize(648 - frame.left() - frame.right(), 456 - frame.top() - frame.bottom());
    }

    template <typename Active>
    void paintGrid(QPainter& p, Texts& texts, const month_grid::CalendarModel& m, QPoint at, const Active& active) {
        const month_grid::GridGeometry& g = geometry_;
        const QRect outer(at, kGridSize);
        bevel(p, outer, active(QPalette::Dark), active(QPalette::Light), active(QPalette::Shadow),
              active(QPalette::Midlight));
        const QPoint o = at + QPoint(kFrame, kFrame);
        const QRect client(o, QSize(g.clientWidth(), g.clientHeight()));
        const QColor body = active(QPalette::Base), face = active(QPalette::Button);
        const QColor lines = body.rgb() == qRgb(192, 192, 192) ? QColor(128, 128, 128) : QColor(192, 192, 192);
        auto fill = [&](const QRect& r, const QColor& c) {
            const QRect shown = r.translated(o).intersected(client);
            if (!shown.isEmpty())
                p.fillRect(shown, c);
        };
        const int cw = g.columnWidth(), rh = g.rowHeight();
        // The body colour under everything, the header row's face, then the lines over
        // both; of the cells only the selected one is filled again.
        fill(QRect(0, 0, g.clientWidth(), g.clientHeight()), body);
        fill(QRect(0, 0, g.gridRight(), rh), face);
        for (int k = 0; k < 7; ++k) {
            fill(QRect(k * g.columnPitch() + cw, 0, 1, g.rowPitch()), Qt::black);
            fill(QRect(k * g.columnPitch() + cw, g.rowPitch(), 1, g.gridBottom() - g.rowPitch()), lines);
        }
        fill(QRect(0, rh, g.gridRight(), 1), Qt::black);
        for (int k = 1; k < 7; ++k)
            fill(QRect(0, k * g.rowPitch() + rh, g.gridRight(), 1), lines);

        const QFont& f = font();
        const int lineHeight = QFontMetrics(f).height();
        std::vector<QString> names;
        for (int col = 0; col < 7; ++col)
            names.push_back(QString::fromStdString(m.cellText(col, 0)));
        const int lift = month_grid::lift(f, QSize(cw, rh), names);
        const month_grid::GridCell selected = m.selectedCell();
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 7; ++col) {
                const month_grid::CellRect c = g.cellRect(col, row);
                const QRect cell(c.left, c.top, c.width(), c.height());
                const bool isSelected = selected == month_grid::GridCell{col, row};
                if (isSelected)
                    fill(cell, active(QPalette::Highlight));
                const QString text = QString::fromStdString(m.cellText(col, row));
                if (!text.isEmpty()) {
                    const Texts::Shaped& s = texts.shape(text);
                    const int x = row == 0 ? month_grid::headerLeft(month_grid::inkBox(f, text), s.advance, cw)
                                           : month_grid::centredLeft(cw, s.advance);
                    const int y = month_grid::centredTop(rh, lineHeight) - (row == 0 ? lift : 0);
                    texts.add(s, o + cell.topLeft() + QPoint(x, y),
                              active(isSelected ? QPalette::HighlightedText : QPalette::Text).rgba());
                }
                if (row == 0)
                    edges_.push_back(cell.translated(o).intersected(client));
            }
        }
    }

    void paintField(QPainter& p, Texts& texts) {
        const QPalette& pal = palette();
        const QRect client = kField.adjusted(kFrame, kFrame, -kFrame, -kFrame);
        p.fillRect(client, pal.base());
        bevel(p, kField, pal.color(QPalette::Dark), pal.color(QPalette::Light), pal.color(QPalette::Shadow),
              pal.color(QPalette::Midlight));
        // The button pair, framed by shadow above and left and light below and right.
        const QRect pair(kField.left() + kFrame + kField.width() - kPairWidth - 5, kField.top() + kFrame, kPairWidth,
                         kField.height() - 5);
        auto line = [&](QPoint from, QPoint to, const QColor& c) {
            const QRect shown = QRect(from, to).intersected(client);
            if (!shown.isEmpty())
                p.fillRect(shown, c);
        };
        const QColor shadow = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
        line({pair.left() - 1, pair.top() - 1}, {pair.right(), pair.top() - 1}, shadow);
        line({pair.left() - 1, pair.top() - 1}, {pair.left() - 1, pair.bottom()}, shadow);
        line({pair.right() + 1, pair.top() - 1}, {pair.right() + 1, pair.bottom() + 1}, light);
        line({pair.left(), pair.bottom() + 1}, {pair.right() + 1, pair.bottom() + 1}, light);
        const int h = pair.height();
        button(p, QRect(pair.left(), pair.top(), pair.width(), h / 2), true);
        button(p, QRect(pair.left(), pair.top() + h / 2 - 1, pair.width(), h - h / 2 + 1), false);

        // The year at the top left of the edit box left of the pair (a frameless line
        // edit's one-pixel top margin). In the active window the field has the focus: the
        // year is all selected, the text cursor after it, drawn inverted.
        const QFont& f = font();
        const Texts::Shaped& s = texts.shape(QString::number(year_));
        const int lineHeight = QFontMetrics(f).height();
        const QPoint at(client.left(), client.top() + 1);
        if (!isActiveWindow()) {
            texts.add(s, at, pal.color(QPalette::Text).rgba());
            return;
        }
        // The selection covers every pixel the text's exact advance reaches into.
        p.fillRect(QRect(at, QSize(qCeil(s.exact), lineHeight)), pal.highlight());
        texts.add(s, at, pal.color(QPalette::HighlightedText).rgba());
        p.save();
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(QRect(at.x() + s.advance, at.y(), 1, lineHeight), Qt::black);
        p.restore();
    }

    void button(QPainter& p, const QRect& r, bool up) {
        const QPalette& pal = palette();
        bevel(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow), pal.color(QPalette::Button),
              pal.color(QPalette::Dark));
        p.fillRect(r.adjusted(2, 2, -2, -2), pal.button());
        // The 9 x 6 arrow: rows 1..4 of it 1, 3, 5, 7 pixels wide, centred on column 4.
        const int x = r.left() + 2 + (r.width() - 4 - 9 + 1) / 2;
        const int y = r.top() + 2 + (r.height() - 4 - 6 + 1) / 2;
        const QColor c = pal.color(QPalette::Active, QPalette::ButtonText);
        for (int half = 0; half < 4; ++half)
            p.fillRect(QRect(x + 4 - half, y + (up ? 1 + half : 4 - half), 2 * half + 1, 1), c);
    }

    std::array<std::unique_ptr<month_grid::CalendarModel>, 12> months_;
    month_grid::GridGeometry geometry_;
    int year_ = 0;
    bool fitted_ = false;
    std::vector<QRect> edges_;   // of the header cells, drawn after the text
};

}  // namespace

int main(int argc, char** argv) {
    const bench::Options options = bench::parseOptions(argc, argv);
    // Same start as the year calendar: no scaling, no command line for Qt, and no search
    // for a session bus where the session has none (libdbus would try to start one).
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && !QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus")).exists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    int qtArgc = 1;
    QApplication qapp(qtArgc, argv);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    QGuiApplication::setFont(font);
    FloorWindow window(font);
    return bench::runMode(options, &window, [&window](int year) { window.setYear(year); });
}
