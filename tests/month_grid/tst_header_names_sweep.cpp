// SPDX-License-Identifier: GPL-3.0-or-later
// Every locale ICU knows, at 96 and 120 dpi: the grid's header shows the names the
// program loads for it whole, with a free pixel between their ink and the cells' raised
// edges, and no glyph of them falls back to the missing-glyph box. Prints the locales
// whose names needed a smaller size and those that still fail, and for a missing glyph
// the Debian package whose fonts draw its script.
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>
#include <map>
#include <set>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uscript.h>

#include "grid_fixture.hpp"
#include "month_grid/header_text_layout.hpp"
#include "month_grid/locale_day_names.hpp"

namespace {

// The Debian font packages whose faces draw the scripts of ICU's locales' weekday names,
// as Qt falls back to them from the window's face (DejaVu Sans Condensed) with the fonts
// the package depends on and recommends: DejaVu itself for Latin, Cyrillic, Greek,
// Armenian, Georgian, Hebrew, Arabic and Lao; WenQuanYi Micro Hei for Chinese, Japanese
// kanji and Korean; TLWG's Laksaman for Thai (Noto's Thai names do not fit the cells);
// Meera for Malayalam (Noto's and Lohit's names fit the 96-dpi cell only below the
// smallest header size); Noto for the rest.
const std::map<std::string, const char*>& fontPackages() {
    static const std::map<std::string, const char*> packages = [] {
        std::map<std::string, const char*> m;
        for (const char* s : {"Latn", "Cyrl", "Grek", "Armn", "Geor", "Hebr", "Arab", "Laoo"})
            m[s] = "fonts-dejavu-extra";
        for (const char* s : {"Hani", "Hang"})
            m[s] = "fonts-wqy-microhei";
        m["Thai"] = "fonts-tlwg-laksaman-ttf";
        m["Mlym"] = "fonts-smc-meera";
        for (const char* s : {"Adlm", "Beng", "Cakm", "Cher", "Deva", "Ethi", "Gujr", "Guru", "Khmr", "Knda", "Mymr",
                              "Olck", "Orya", "Sinh", "Taml", "Telu", "Tibt", "Yiii"})
            m[s] = "fonts-noto-core";
        return m;
    }();
    return packages;
}

struct Density {
    const char* name;
    int pixelSize;
    QSize cell;
};
// The header cell at the stored size (96 dpi) and as the window scales it at 120 dpi.
const Density kDensities[] = {{"96 dpi", 11, QSize(17, 11)}, {"120 dpi", 14, QSize(21, 14)}};

// Whether some form of the locale's names (stand-alone abbreviated, short or narrow, as
// ICU's data gives them) has all seven names small enough for the cell at the smallest
// header size: ink no wider than the cell less its edge and a free pixel on each side,
// and no taller than the cell inside its raised edge.
// Where none has, the names may stay cut (Tibetan and Dzongkha stack their letters,
// Sindhi writes whole words; which languages depends on the CLDR release).
bool someFormFitsAtTheFloor(const icu::Locale& locale, QFont font, QSize cell) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status))
        return true;
    font.setPixelSize(month_grid::kMinHeaderPixelSize);
    for (const auto width : {icu::DateFormatSymbols::ABBREVIATED, icu::DateFormatSymbols::SHORT,
                             icu::DateFormatSymbols::NARROW}) {
        int32_t count = 0;
        const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
        bool fits = days != nullptr && count >= 8;
        for (int32_t i = 1; fits && i < count; ++i) {
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(days[i].getBuffer()),
                                                    days[i].length());
            const QRect ink = month_grid::measure(font, name).ink;
            fits = ink.width() <= cell.width() - 4 && ink.height() <= cell.height() - 2;
        }
        if (fits)
            return true;
    }
    return false;
}

// The ISO 15924 code of the script of the text's first letter.
std::string scriptOf(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(UChar32(c), &status);
        if (U_SUCCESS(status) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED)
            return uscript_getShortName(script);
    }
    return "Zyyy";
}

// The locale's language and script, the script as ICU would most likely write it ("sd_Arab").
std::string writingOf(const icu::Locale& locale) {
    icu::Locale likely(locale);
    UErrorCode status = U_ZERO_ERROR;
    likely.addLikelySubtags(status);
    return std::string(likely.getLanguage()) + "_" + likely.getScript();
}

// Whether some glyph of the text, as Qt lays it out with its fallback faces, is the
// missing-glyph box (glyph 0 of the face it falls to).
bool hasMissingGlyph(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return true;
    return false;
}

class Environment {
public:
    explicit Environment(const char* name) : name_(name), saved_(qgetenv(name)) {}
    ~Environment() {
        if (saved_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, saved_);
    }

private:
    const char* name_;
    QByteArray saved_;
};

}  // namespace

class HeaderNamesSweepTest : public QObject {
    Q_OBJECT

private slots:
    void everyLocaleShowsWholeNames_data();
    void everyLocaleShowsWholeNames();
};

void HeaderNamesSweepTest::everyLocaleShowsWholeNames_data() {
    QTest::addColumn<int>("density");
    for (int i = 0; i < int(std::size(kDensities)); ++i)
        QTest::newRow(kDensities[i].name) << i;
}

void HeaderNamesSweepTest::everyLocaleShowsWholeNames() {
    QFETCH(int, density);
    const Density& d = kDensities[density];
    QFont font = gridtest::gridFont();
    font.setPixelSize(d.pixelSize);
    const month_grid::HeaderCell cell{font, d.cell};

    gridtest::GridWindow window;
    TCalendar& grid = *window.grid;
    grid.setFont(font);
    // Header cells of the given size: 7 cells and 6 lines across, 2-pixel frame.
    grid.resize(7 * d.cell.width() + 6 + 4, 7 * d.cell.height() + 6 + 4);
    const QRgb face = gridtest::kBtnFace.rgb();

    Environment lcAll("LC_ALL");
    QElapsedTimer timer;
    timer.start();
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    QStringList smaller, clipped, stillCut, missing;
    std::set<std::string> packages;
    for (int32_t i = 0; i < count; ++i) {
        const char* name = locales[i].getName();
        qputenv("LC_ALL", name);
        month_grid::loadShortDayNames(cell);
        const QFont header = month_grid::headerFontFor(font);
        if (header.pixelSize() != d.pixelSize)
            smaller << QStringLiteral("%1 %2px").arg(name).arg(header.pixelSize());

        const QImage image = gridtest::render(grid);
        QStringList cut;
        bool lacking = false;
        for (int col = 0; col < 7; ++col) {
            const QRect r = grid.cellRect({col, 0});
            bool edge = false, ink = false;
            for (int y = r.top() + 1; y < r.bottom(); ++y) {
                for (int x = r.left() + 1; x < r.right(); ++x) {
                    if (image.pixel(x, y) == face)
                        continue;
                    ink = true;
                    edge = edge || x == r.left() + 1 || x == r.right() - 1;
                }
            }
            const QString text = QString::fromStdString(grid.model().cellText(col, 0));
            if (edge || !ink)
                cut << text;
            if (!lacking && hasMissingGlyph(header, text)) {
                const std::string script = scriptOf(text);
                const auto package = fontPackages().find(script);
                const char* supplier = package == fontPackages().end() ? "no package known" : package->second;
                missing << QStringLiteral("%1 (%2, %3)").arg(name, QString::fromStdString(script), supplier);
                packages.insert(supplier);
                lacking = true;
            }
        }
        if (!cut.isEmpty())
            (someFormFitsAtTheFloor(locales[i], font, d.cell) ? clipped : stillCut)
                << QStringLiteral("%1 (%2): %3").arg(name, QString::fromStdString(writingOf(locales[i])), cut.join(' '));
    }
    const qint64 elapsed = timer.elapsed();
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());

    qInfo("%s: %d locales in %lld ms", d.name, int(count), elapsed);
    qInfo("smaller header size (%lld): %s", smaller.size(), qPrintable(smaller.join(", ")));
    qInfo("names cut at the edges (%lld): %s", clipped.size(), qPrintable(clipped.join(", ")));
    qInfo("still cut, below the smallest size (%lld): %s", stillCut.size(), qPrintable(stillCut.join(", ")));
    qInfo("missing glyphs (%lld): %s", missing.size(), qPrintable(missing.join(", ")));
    QVERIFY2(clipped.isEmpty(), qPrintable("names cut at the edges: " + clipped.join(", ")));
    QStringList needed;
    for (const std::string& p : packages)
        needed << QString::fromStdString(p);
    QVERIFY2(missing.isEmpty(), qPrintable("glyphs missing; install " + needed.join(", ")));
}

QTEST_MAIN(HeaderNamesSweepTest)
#include "tst_header_names_sweep.moc"
