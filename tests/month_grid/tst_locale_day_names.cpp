// SPDX-License-Identifier: GPL-3.0-or-later
// The weekday table filled from the user's time locale with ICU's names: the widest form
// whose names fit the header cell, Sunday first; where the header row's names sit.
#include <QFontDatabase>
#include <QPainter>
#include <QTest>
#include <optional>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

#include "grid_fixture.hpp"
#include "month_grid/header_text_layout.hpp"
#include "month_grid/locale_day_names.hpp"

namespace {

QFont gridFontOf(int pixelSize) {
    QFont f = gridtest::gridFont();
    f.setPixelSize(pixelSize);
    return f;
}

// The header cell at the stored size (96 dpi) and as scaled at 120 dpi.
const month_grid::HeaderCell kStoredCell{gridFontOf(11), QSize(17, 11)};
const month_grid::HeaderCell kScaledCell{gridFontOf(14), QSize(21, 14)};

QStringList toStringList(const month_grid::WeekdayNames& names) {
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

class Environment {
public:
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
            saved_.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

}  // namespace

Q_DECLARE_METATYPE(month_grid::HeaderCell)

class LocaleDayNamesTest : public QObject {
    Q_OBJECT

private slots:
    void widestFormThatFits_data();
    void widestFormThatFits();
    void chosenNamesFitWithAPixelToSpare_data();
    void chosenNamesFitWithAPixelToSpare();
    void scriptModifierChoosesTheScript_data();
    void scriptModifierChoosesTheScript();
    void timeLocaleComesFromTheEnvironment_data();
    void timeLocaleComesFromTheEnvironment();
    void loadFillsTheTableAndKeepsDefaults();
    void headerShowsTheTableAtItsNextPaint();
    void headerTextPlacement_data();
    void headerTextPlacement();
    void measuresAreKeptPerFont();
    void inkAfterAdvanceIsTheDrawnInk();
    void lowScriptIsLiftedOffTheShadowLine();
    void russianHeaderStaysWhereItWas();
    void smallNamesShareALineOrEachIsCentred_data();
    void smallNamesShareALineOrEachIsCentred();
    void smallerHeaderOnlyWhereNoFormFits_data();
    void smallerHeaderOnlyWhereNoFormFits();
    void headerFontIsTheGridsOwnElsewhere();
    void cachedHeaderFollowsTheLoadedSize();
};

void LocaleDayNamesTest::widestFormThatFits_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<month_grid::HeaderCell>("cell");
    QTest::addColumn<QStringList>("names");

    const QStringList russian{"вс", "пн", "вт", "ср", "чт", "пт", "сб"};
    const QStringList englishNarrow{"S", "M", "T", "W", "T", "F", "S"};
    QTest::newRow("ru_RU abbreviated") << "ru_RU.UTF-8" << kStoredCell << russian;
    QTest::newRow("ru_RU scaled") << "ru_RU.UTF-8" << kScaledCell << russian;
    QTest::newRow("uk_UA abbreviated") << "uk_UA.UTF-8" << kStoredCell
                                       << QStringList{"нд", "пн", "вт", "ср", "чт", "пт", "сб"};
    QTest::newRow("en_US narrow") << "en_US.UTF-8" << kStoredCell << englishNarrow;
    QTest::newRow("C is root, narrow") << "C.UTF-8" << kStoredCell << englishNarrow;
    // "Mo" is a pixel too wide at 11 px, not at 14 px in the wider scaled cell.
    QTest::newRow("de_DE narrow") << "de_DE.UTF-8@euro" << kStoredCell
                                  << QStringList{"S", "M", "D", "M", "D", "F", "S"};
    QTest::newRow("de_DE scaled, abbreviated") << "de_DE.UTF-8" << kScaledCell
                                               << QStringList{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    QTest::newRow("fr_FR narrow") << "fr_FR.UTF-8" << kStoredCell
                                  << QStringList{"D", "L", "M", "M", "J", "V", "S"};
    QTest::newRow("he_IL short") << "he_IL.UTF-8" << kStoredCell
                                 << QStringList{"א׳", "ב׳", "ג׳", "ד׳", "ה׳", "ו׳", "ש׳"};
    QTest::newRow("ar_EG narrow") << "ar_EG.UTF-8" << kStoredCell
                                  << QStringList{"ح", "ن", "ث", "ر", "خ", "ج", "س"};
    QTest::newRow("zh_CN narrow") << "zh_CN.UTF-8" << kStoredCell
                                  << QStringList{"日", "一", "二", "三", "四", "五", "六"};
}

void LocaleDayNamesTest::widestFormThatFits() {
    QFETCH(QString, locale);
    QFETCH(month_grid::HeaderCell, cell);
    QFETCH(QStringList, names);
    QCOMPARE(toStringList(month_grid::fittingDayNames(locale.toStdString(), cell)), names);
}

void LocaleDayNamesTest::chosenNamesFitWithAPixelToSpare_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<month_grid::HeaderCell>("cell");
    for (const char* locale : {"ru_RU", "en_US", "de_DE", "fr_FR", "uk_UA", "pl_PL", "he_IL", "ar_EG", "es_ES",
                               "it_IT", "pt_BR", "tr_TR", "el_GR", "ko_KR", "ja_JP", "zh_CN"}) {
        QTest::addRow("%s stored", locale) << QString(locale) << kStoredCell;
        QTest::addRow("%s scaled", locale) << QString(locale) << kScaledCell;
    }
}

// The grid drawn with the chosen names: no header text reaches the column next to the
// raised edge on either side.
void LocaleDayNamesTest::chosenNamesFitWithAPixelToSpare() {
    QFETCH(QString, locale);
    QFETCH(month_grid::HeaderCell, cell);
    const month_grid::WeekdayNames names = month_grid::fittingDayNames(locale.toStdString(), cell);
    for (const std::string& name : names) {
        const QString text = QString::fromStdString(name);
        if (!QFontMetrics(cell.font).inFont(text.at(0)))
            QSKIP(qPrintable("no font here draws " + text));
    }
    month_grid::setShortDayNames(names);
    gridtest::GridWindow window;
    window.grid->setFont(cell.font);
    // A grid whose header cells have the given size: 7 cells and 6 lines across, 2-pixel frame.
    window.grid->resize(7 * cell.size.width() + 6 + 4, 7 * cell.size.height() + 6 + 4);
    const QImage image = gridtest::render(*window.grid);
    const QRgb face = gridtest::kBtnFace.rgb();
    for (int col = 0; col < 7; ++col) {
        const QRect r = window.grid->cellRect({col, 0});
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
            for (int x : {r.left() + 1, r.right() - 1}) {
                QVERIFY2(image.pixel(x, y) == face,
                         qPrintable(QStringLiteral("%1 touches the edge at %2,%3").arg(QString::fromStdString(names[col])).arg(x).arg(y)));
            }
        }
    }
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());
}

void LocaleDayNamesTest::scriptModifierChoosesTheScript_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("script");
    QTest::newRow("sr_RS@latin") << "sr_RS.UTF-8@latin" << int(QChar::Script_Latin);
    QTest::newRow("sr_RS") << "sr_RS.UTF-8" << int(QChar::Script_Cyrillic);
    QTest::newRow("sr_ME") << "sr_ME.UTF-8" << int(QChar::Script_Latin);
    QTest::newRow("uz_UZ@cyrillic") << "uz_UZ.UTF-8@cyrillic" << int(QChar::Script_Cyrillic);
    QTest::newRow("uz_UZ") << "uz_UZ.UTF-8" << int(QChar::Script_Latin);
    QTest::newRow("be_BY@latin") << "be_BY.UTF-8@latin" << int(QChar::Script_Latin);
    // Other modifiers are no script: Valencian Catalan, the euro.
    QTest::newRow("ca_ES@valencia") << "ca_ES.UTF-8@valencia" << int(QChar::Script_Latin);
    QTest::newRow("ru_RU@euro, no code set") << "ru_RU@euro" << int(QChar::Script_Cyrillic);
}

void LocaleDayNamesTest::scriptModifierChoosesTheScript() {
    QFETCH(QString, locale);
    QFETCH(int, script);
    const month_grid::WeekdayNames names = month_grid::fittingDayNames(locale.toStdString(), kScaledCell);
    for (const std::string& name : names) {
        const QString text = QString::fromStdString(name);
        QVERIFY2(!text.isEmpty(), qPrintable(locale));
        QCOMPARE(int(text.at(0).script()), script);
    }
}

void LocaleDayNamesTest::timeLocaleComesFromTheEnvironment_data() {
    QTest::addColumn<QByteArray>("all");
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LC_ALL first") << QByteArray("de_DE.UTF-8") << QByteArray("fr_FR.UTF-8") << QByteArray("ru_RU.UTF-8")
                                  << "de_DE.UTF-8";
    QTest::newRow("then LC_TIME") << QByteArray() << QByteArray("fr_FR.UTF-8") << QByteArray("ru_RU.UTF-8")
                                  << "fr_FR.UTF-8";
    QTest::newRow("then LANG") << QByteArray() << QByteArray() << QByteArray("ru_RU.UTF-8") << "ru_RU.UTF-8";
    QTest::newRow("empty is unset") << QByteArray("") << QByteArray("") << QByteArray("uk_UA.UTF-8") << "uk_UA.UTF-8";
    QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << "";
}

void LocaleDayNamesTest::timeLocaleComesFromTheEnvironment() {
    QFETCH(QByteArray, all);
    QFETCH(QByteArray, time);
    QFETCH(QByteArray, lang);
    QFETCH(QString, expected);
    Environment env({});
    if (!all.isNull())
        qputenv("LC_ALL", all);
    if (!time.isNull())
        qputenv("LC_TIME", time);
    if (!lang.isNull())
        qputenv("LANG", lang);
    QCOMPARE(QString::fromStdString(month_grid::userTimeLocaleName()), expected);
}

void LocaleDayNamesTest::loadFillsTheTableAndKeepsDefaults() {
    Environment env({{"LC_TIME", "ru_RU.UTF-8"}});
    month_grid::setShortDayNames({"x", "x", "x", "x", "x", "x", "x"});
    month_grid::loadShortDayNames(kStoredCell);
    QCOMPARE(toStringList(month_grid::shortDayNames()), (QStringList{"вс", "пн", "вт", "ср", "чт", "пт", "сб"}));
    // A cell nothing fits in still gets names: the form that overflows least.
    month_grid::loadShortDayNames({kStoredCell.font, QSize(0, 11)});
    QCOMPARE(toStringList(month_grid::shortDayNames()), (QStringList{"В", "П", "В", "С", "Ч", "П", "С"}));
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());
}

// A new table repaints nothing by itself; the grid shows it when next painted.
void LocaleDayNamesTest::headerShowsTheTableAtItsNextPaint() {
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());
    TCalendar grid;
    grid.setFont(gridtest::gridFont());
    QCOMPARE(QString::fromStdString(grid.model().cellText(0, 0)), QString("Sun"));
    month_grid::setShortDayNames(month_grid::fittingDayNames("ru_RU", kStoredCell));
    QCOMPARE(QString::fromStdString(grid.model().cellText(0, 0)), QString("вс"));
    QCOMPARE(QString::fromStdString(grid.model().cellText(1, 0)), QString("пн"));
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());
}

void LocaleDayNamesTest::headerTextPlacement_data() {
    QTest::addColumn<QRect>("ink");
    QTest::addColumn<int>("advance");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("overreach");
    // In a cell 17 wide: the ink must stay in columns 2 .. 14.
    QTest::newRow("centred, fits") << QRect(0, 3, 11, 6) << 11 << 3 << 0;
    QTest::newRow("centred would touch the left edge") << QRect(0, 3, 13, 6) << 15 << 2 << 0;
    QTest::newRow("centred would touch the right edge") << QRect(3, 3, 13, 6) << 13 << -1 << 0;
    QTest::newRow("wider than the free columns: centred") << QRect(0, 3, 14, 6) << 14 << 1 << 1;
    QTest::newRow("blank") << QRect() << 0 << 8 << 0;
}

void LocaleDayNamesTest::headerTextPlacement() {
    QFETCH(QRect, ink);
    QFETCH(int, advance);
    QFETCH(int, left);
    QFETCH(int, overreach);
    QCOMPARE(month_grid::headerLeft(ink, advance, 17), left);
    QCOMPARE(month_grid::overreach(ink, left, 17), overreach);
}

// Measures are kept for the process: a text measured in one font is measured again in
// another, and a kept measure is what drawing gives.
void LocaleDayNamesTest::measuresAreKeptPerFont() {
    const QString name = QStringLiteral("Wed");
    for (int round = 0; round < 2; ++round) {
        for (const QFont& font : {gridFontOf(11), gridFontOf(14), gridFontOf(22)}) {
            const month_grid::Measure m = month_grid::measure(font, name);
            QCOMPARE(m.advance, QFontMetrics(font).horizontalAdvance(name));
            QVERIFY(m.ink.height() > QFontMetrics(font).ascent() / 2);
            QVERIFY(m.ink.right() < m.advance + 2);
        }
    }
    QVERIFY(month_grid::measure(gridFontOf(11), name).ink != month_grid::measure(gridFontOf(22), name).ink);
    QVERIFY(month_grid::measure(gridFontOf(11), QString()).ink.isEmpty());
}

// A text whose advance was asked for first, shaped but not yet drawn, gets the ink that
// drawing it gives when its ink is asked for later.
void LocaleDayNamesTest::inkAfterAdvanceIsTheDrawnInk() {
    const QFont font = gridFontOf(13);
    const QString name = QStringLiteral("Thu");
    QCOMPARE(month_grid::advance(font, name), QFontMetrics(font).horizontalAdvance(name));
    // The same text drawn by QPainter with its top-left at (margin, margin).
    const int margin = 20;
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(margin, margin + QFontMetrics(font).ascent()), name);
    }
    // Columns with any coverage, rows with visible coverage.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (alpha > month_grid::kInvisibleAlpha) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    const QRect drawn(QPoint(left, top), QPoint(right, bottom));
    QCOMPARE(month_grid::measure(font, name).ink, drawn.translated(-margin, -margin));
    QCOMPARE(month_grid::measure(font, name).advance, QFontMetrics(font).horizontalAdvance(name));
}

// Thai letters sit low in the line: the row moves up until their typical bottom leaves a
// free row above the shadow line, as far as the top edge allows for every name.
void LocaleDayNamesTest::lowScriptIsLiftedOffTheShadowLine() {
    if (QFontDatabase::families(QFontDatabase::Thai).isEmpty())
        QSKIP("no Thai font here");
    for (const month_grid::HeaderCell& cell : {kStoredCell, kScaledCell}) {
        std::vector<QString> names;
        for (const std::string& name : month_grid::fittingDayNames("th_TH", cell))
            names.push_back(QString::fromStdString(name));
        const int lift = month_grid::lift(cell.font, cell.size, names);
        QVERIFY(lift > 0);
        const int top = month_grid::centredTop(cell.size.height(), QFontMetrics(cell.font).height()) - lift;
        std::vector<int> bottoms, tops;
        for (const QString& name : names) {
            const QRect ink = month_grid::inkBox(cell.font, name);
            bottoms.push_back(top + ink.bottom());
            tops.push_back(top + ink.top());
        }
        std::sort(bottoms.begin(), bottoms.end());
        std::sort(tops.begin(), tops.end());
        QVERIFY2(bottoms[3] <= cell.size.height() - 3 || tops[0] == 1,
                 qPrintable(QStringLiteral("ink from row %1, typically down to %2").arg(tops[0]).arg(bottoms[3])));
        QVERIFY(tops[0] >= 1);
    }
}

// Russian names already clear the shadow line but for the descender of "р": no lift.
void LocaleDayNamesTest::russianHeaderStaysWhereItWas() {
    std::vector<QString> names;
    for (const std::string& name : month_grid::fittingDayNames("ru_RU", kStoredCell))
        names.push_back(QString::fromStdString(name));
    QCOMPARE(month_grid::lift(kStoredCell.font, kStoredCell.size, names), 0);
}

// Names drawn smaller share one line while their ink, taken together, fits the rows
// inside the raised edge; where it does not (a mark above one name, a descender below
// another), each is centred on its own and stays whole. The cell heights come from the
// names' measured ink, so the case holds in any face.
void LocaleDayNamesTest::smallNamesShareALineOrEachIsCentred_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("together");
    for (const int size : {7, 9})
        for (const bool together : {true, false})
            QTest::addRow("%d px, %s", size, together ? "room for all" : "room for each") << size << together;
}

void LocaleDayNamesTest::smallNamesShareALineOrEachIsCentred() {
    QFETCH(int, pixelSize);
    QFETCH(bool, together);
    const QFont font = gridFontOf(pixelSize);
    // Capitals with a mark above, letters with a descender, and an empty name.
    const std::vector<QString> names = {QStringLiteral("ÅÉ"), QStringLiteral("gy"), QString(), QStringLiteral("x")};
    QRect all;
    int tallest = 0;
    for (const QString& name : names) {
        const QRect ink = month_grid::inkBox(font, name);
        all |= ink;
        tallest = std::max(tallest, ink.height());
    }
    QVERIFY2(tallest < all.height(), "the names' ink should be taller together than each alone");
    const QSize cell(17, (together ? all.height() : tallest) + 2);
    const std::vector<int> lifts = month_grid::inkCentredLifts(font, cell, names);
    QCOMPARE(lifts.size(), names.size());
    const int centred = month_grid::centredTop(cell.height(), QFontMetrics(font).height());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QRect ink = month_grid::inkBox(font, names[i]).translated(0, centred - lifts[i]);
        if (!ink.isEmpty())
            QVERIFY2(ink.top() >= 1 && ink.bottom() <= cell.height() - 2,
                     qPrintable(QStringLiteral("name %1 inks rows %2 to %3").arg(i).arg(ink.top()).arg(ink.bottom())));
    }
    if (together)
        QVERIFY(std::all_of(lifts.begin(), lifts.end(), [&](int lift) { return lift == lifts.front(); }));
    else
        QCOMPARE_NE(lifts[0], lifts[1]);
}

namespace {

// The locale's abbreviated, short and narrow stand-alone names, as ICU gives them.
std::vector<std::vector<QString>> formsOf(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols{icu::Locale(locale), status};
    std::vector<std::vector<QString>> forms;
    for (const auto width : {icu::DateFormatSymbols::ABBREVIATED, icu::DateFormatSymbols::SHORT,
                             icu::DateFormatSymbols::NARROW}) {
        int32_t count = 0;
        const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, width);
        std::vector<QString> names;
        for (int i = 1; i < count; ++i)
            names.push_back(QString(reinterpret_cast<const QChar*>(days[i].getBuffer()), days[i].length()));
        forms.push_back(names);
    }
    return forms;
}

// Whether every name of the form, drawn smaller and placed as the grid places it, keeps a free pixel
// between its ink and the cell's edges on both sides and stays inside its height.
bool wholeInCell(const std::vector<QString>& names, const QFont& font, QSize cell) {
    const int centred = month_grid::centredTop(cell.height(), QFontMetrics(font).height());
    const std::vector<int> lifts = month_grid::inkCentredLifts(font, cell, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto [ink, advance] = month_grid::measure(font, names[i]);
        const int top = centred - lifts[i];
        if (month_grid::overreach(ink, month_grid::headerLeft(ink, advance, cell.width()), cell.width()) > 0)
            return false;
        if (!ink.isEmpty() && (top + ink.top() < 1 || top + ink.bottom() > cell.height() - 2))
            return false;
    }
    return true;
}

}  // namespace

void LocaleDayNamesTest::smallerHeaderOnlyWhereNoFormFits_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<month_grid::HeaderCell>("cell");
    QTest::addColumn<bool>("smaller");
    for (const char* locale : {"ru_RU", "en_US", "de_DE", "ja_JP", "th_TH"}) {
        QTest::addRow("%s stored", locale) << QString(locale) << kStoredCell << false;
        QTest::addRow("%s scaled", locale) << QString(locale) << kScaledCell << false;
    }
    // No form of these fits the cell in the window's font.
    for (const char* locale : {"ta_IN", "ml_IN", "vi_VN"})
        QTest::addRow("%s stored", locale) << QString(locale) << kStoredCell << true;
    // Dzongkha's stacked letters fit across at 7 pixels, but not within the cell's height.
    QTest::newRow("dz_BT stored, nothing fits") << "dz_BT" << kStoredCell << false;
}

// Where a form fits, the names keep the cell's font; where none does, the header takes
// the largest smaller size at which one fits whole, and of the forms the widest there.
void LocaleDayNamesTest::smallerHeaderOnlyWhereNoFormFits() {
    QFETCH(QString, locale);
    QFETCH(month_grid::HeaderCell, cell);
    QFETCH(bool, smaller);
    const month_grid::DayNamesFit fit = month_grid::fitDayNames(locale.toStdString(), cell);
    for (const std::string& name : fit.names)
        if (!QFontMetrics(cell.font).inFont(QString::fromStdString(name).at(0)))
            QSKIP(qPrintable("no font here draws " + QString::fromStdString(name)));
    const int cellSize = cell.font.pixelSize();
    if (!smaller) {
        QCOMPARE(fit.pixelSize, cellSize);
        return;
    }
    QVERIFY(fit.pixelSize < cellSize);
    QVERIFY(fit.pixelSize >= month_grid::kMinHeaderPixelSize);
    QFont font = cell.font;
    font.setPixelSize(fit.pixelSize);
    std::vector<QString> names;
    for (const std::string& name : fit.names)
        names.push_back(QString::fromStdString(name));
    QVERIFY(wholeInCell(names, font, cell.size));
    const auto forms = formsOf(locale.toLatin1().constData());
    int widest = 0;
    for (const QString& name : names)
        widest += month_grid::measure(font, name).advance;
    for (const auto& form : forms) {
        int total = 0;
        for (const QString& name : form)
            total += month_grid::measure(font, name).advance;
        QVERIFY2(total <= widest || !wholeInCell(form, font, cell.size), qPrintable(form.front() + " is wider and fits"));
    }
    // One pixel larger, no form fits whole.
    QFont larger = cell.font;
    larger.setPixelSize(fit.pixelSize + 1);
    for (const auto& form : forms)
        QVERIFY2(!wholeInCell(form, larger, cell.size), qPrintable(form.front() + " fits a pixel larger"));
}

// Only grids that paint in the font the names were fitted to draw them smaller.
void LocaleDayNamesTest::headerFontIsTheGridsOwnElsewhere() {
    if (QFontDatabase::families(QFontDatabase::Tamil).isEmpty())
        QSKIP("no Tamil font here");
    Environment env({{"LC_TIME", "ta_IN.UTF-8"}});
    month_grid::loadShortDayNames(kStoredCell);
    QVERIFY(month_grid::headerFontFor(kStoredCell.font).pixelSize() < kStoredCell.font.pixelSize());
    QCOMPARE(month_grid::headerFontFor(kScaledCell.font), kScaledCell.font);
    qputenv("LC_TIME", "ru_RU.UTF-8");
    month_grid::loadShortDayNames(kStoredCell);
    QCOMPARE(month_grid::headerFontFor(kStoredCell.font), kStoredCell.font);
    qputenv("LC_TIME", "C");
    month_grid::loadShortDayNames(kStoredCell);
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());
}

// The grid's cached picture of its static part is painted again when the names stay but
// their size changes: the table loaded for another header cell of the same font.
void LocaleDayNamesTest::cachedHeaderFollowsTheLoadedSize() {
    if (QFontDatabase::families(QFontDatabase::Tamil).isEmpty())
        QSKIP("no Tamil font here");
    // Two cells of the grid's font for which the same Tamil names come at two sizes.
    const month_grid::DayNamesFit first = month_grid::fitDayNames("ta_IN", kStoredCell);
    std::optional<month_grid::HeaderCell> other;
    for (int width = kStoredCell.size.width(); width < 30 && !other; ++width) {
        for (int height = kStoredCell.size.height(); height < 16 && !other; ++height) {
            const month_grid::HeaderCell cell{kStoredCell.font, QSize(width, height)};
            const month_grid::DayNamesFit fit = month_grid::fitDayNames("ta_IN", cell);
            if (fit.names == first.names && fit.pixelSize != first.pixelSize)
                other = cell;
        }
    }
    QVERIFY(other);
    Environment env({{"LC_TIME", "ta_IN.UTF-8"}});
    gridtest::GridWindow window;
    window.grid->setFont(kStoredCell.font);
    QImage cached, plain;
    for (const month_grid::HeaderCell& cell : {kStoredCell, *other, kStoredCell}) {
        month_grid::loadShortDayNames(cell);
        window.grid->setPaintCaches(true);
        cached = gridtest::render(*window.grid);
        window.grid->setPaintCaches(false);
        plain = gridtest::render(*window.grid);
        QCOMPARE(cached, plain);
    }
    qputenv("LC_TIME", "C");
    month_grid::loadShortDayNames(kStoredCell);   // names and header size as at the start
    month_grid::setShortDayNames(month_grid::defaultShortDayNames());
}

QTEST_MAIN(LocaleDayNamesTest)
#include "tst_locale_day_names.moc"
