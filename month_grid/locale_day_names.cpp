// SPDX-License-Identifier: GPL-3.0-or-later
// The weekday table from ICU's calendar data for the user's time locale.
#include "month_grid/locale_day_names.hpp"

#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>
#include <unicode/dtfmtsym.h>
#include <unicode/localebuilder.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "month_grid/header_text_layout.hpp"

namespace month_grid {
namespace {

using Form = icu::DateFormatSymbols::DtWidthType;
constexpr std::array<Form, 3> kForms = {icu::DateFormatSymbols::ABBREVIATED, icu::DateFormatSymbols::SHORT,
                                        icu::DateFormatSymbols::NARROW};

QString toQString(const icu::UnicodeString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// The seven stand-alone names of one form, Sunday first; empty where ICU has none.
std::array<QString, 7> namesOf(const icu::DateFormatSymbols& symbols, Form form) {
    std::array<QString, 7> names;
    int32_t count = 0;
    const icu::UnicodeString* days = symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, form);
    // ICU counts Sunday = 1 .. Saturday = 7; entry 0 is unused.
    for (int i = 0; i < 7 && days && i + 1 < count; ++i)
        names[i] = toQString(days[i + 1]);
    return names;
}

icu::Locale icuLocaleOf(const std::string& posixName) {
    if (posixName.empty() || posixName == "C" || posixName.starts_with("C.") || posixName == "POSIX")
        return icu::Locale("");   // the root locale, without the cache of common locales getRoot() builds
    // A POSIX modifier that names a script ("sr_RS@latin", "uz_UZ@cyrillic") is the
    // locale's script: ICU would read it as an unknown variant and fall back to the
    // language's default script.
    if (const std::size_t at = posixName.find('@'); at != std::string::npos) {
        const std::string modifier = posixName.substr(at + 1);
        const int script = u_getPropertyValueEnum(UCHAR_SCRIPT, modifier.c_str());
        if (script != UCHAR_INVALID_CODE && script != USCRIPT_COMMON && script != USCRIPT_UNKNOWN) {
            const std::string base = posixName.substr(0, std::min(at, posixName.find('.')));
            const icu::Locale plain(base.c_str());
            UErrorCode status = U_ZERO_ERROR;
            icu::Locale withScript = icu::LocaleBuilder()
                                         .setLanguage(plain.getLanguage())
                                         .setScript(uscript_getShortName(static_cast<UScriptCode>(script)))
                                         .setRegion(plain.getCountry())
                                         .build(status);
            if (U_SUCCESS(status))
                return withScript;
        }
    }
    // Canonicalising drops the code set and keeps other modifiers as variants ("@valencia").
    return icu::Locale::createCanonical(posixName.c_str());
}

// Whether the names, drawn smaller than the grid's font and placed as the grid places
// them then, ink only rows inside the cell's raised edge.
bool withinHeight(const QFont& font, QSize cell, const std::array<QString, 7>& names) {
    const std::vector<QString> texts(names.begin(), names.end());
    const int centred = centredTop(cell.height(), QFontMetrics(font).height());
    const std::vector<int> lifts = inkCentredLifts(font, cell, texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QRect ink = inkBox(font, texts[i]);
        const int top = centred - lifts[i];
        if (!ink.isEmpty() && (top + ink.top() < 1 || top + ink.bottom() > cell.height() - 2))
            return false;
    }
    return true;
}

// How far a name placed in a header cell of the given width reaches past the free pixels.
int overreachOf(const QFont& font, const QString& name, int width) {
    const auto [ink, advance] = measure(font, name);
    return overreach(ink, headerLeft(ink, advance, width), width);
}

int totalAdvance(const QFont& font, const std::array<QString, 7>& names) {
    int total = 0;
    for (const QString& name : names)
        total += advance(font, name);
    return total;
}

// The widest form whose names all fit (the first of equally wide ones), or none. With
// checkHeight, a form whose names leave the cell's height fits nowhere. Only what decides
// is drawn: a form no wider than one that fits is only shaped, and the first name that
// reaches too far rules its form out.
const std::array<QString, 7>* widestFitting(const std::vector<std::array<QString, 7>>& forms, const QFont& font,
                                            QSize cell, bool checkHeight) {
    const std::array<QString, 7>* chosen = nullptr;
    int chosenTotal = 0;
    for (const auto& names : forms) {
        if (chosen && totalAdvance(font, names) <= chosenTotal)
            continue;
        const bool fits = std::all_of(names.begin(), names.end(),
                                      [&](const QString& name) { return overreachOf(font, name, cell.width()) == 0; });
        if (!fits || (checkHeight && !withinHeight(font, cell, names)))
            continue;
        chosen = &names;
        chosenTotal = totalAdvance(font, names);
    }
    return chosen;
}

// Where no form fits: the one reaching least far past the free pixels, the narrower on a
// tie, the first of equal ones.
const std::array<QString, 7>& leastOverreaching(const std::vector<std::array<QString, 7>>& forms, const QFont& font,
                                                int width) {
    const std::array<QString, 7>* chosen = nullptr;
    int chosenOverreach = 0, chosenTotal = 0;
    for (const auto& names : forms) {
        int overreach = 0;
        for (const QString& name : names)
            overreach = std::max(overreach, overreachOf(font, name, width));
        const int total = totalAdvance(font, names);
        if (!chosen || overreach < chosenOverreach || (overreach == chosenOverreach && total < chosenTotal)) {
            chosen = &names;
            chosenOverreach = overreach;
            chosenTotal = total;
        }
    }
    return *chosen;
}

WeekdayNames toWeekdayNames(const std::array<QString, 7>& names) {
    WeekdayNames result;
    for (int i = 0; i < 7; ++i)
        result[std::size_t(i)] = names[std::size_t(i)].toStdString();
    return result;
}

// The cell the table was last loaded for and the font its names are drawn in.
struct LoadedHeader {
    std::optional<HeaderCell> cell;
    QFont headerFont;
};

LoadedHeader& loadedHeader() {
    static LoadedHeader loaded;
    return loaded;
}

}  // namespace

std::string userTimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

DayNamesFit fitDayNames(const std::string& localeName, const HeaderCell& cell) {
    const icu::Locale locale = icuLocaleOf(localeName);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    const int cellPixelSize = QFontInfo(cell.font).pixelSize();
    if (U_FAILURE(status))
        return {{}, cellPixelSize};

    std::vector<std::array<QString, 7>> forms;
    for (const Form form : kForms)
        forms.push_back(namesOf(symbols, form));

    if (const auto* names = widestFitting(forms, cell.font, cell.size, false))
        return {toWeekdayNames(*names), cellPixelSize};
    // A smaller size of the same face before names cut at the edges.
    for (int size = cellPixelSize - 1; size >= kMinHeaderPixelSize; --size) {
        QFont smaller = cell.font;
        smaller.setPixelSize(size);
        if (const auto* names = widestFitting(forms, smaller, cell.size, true))
            return {toWeekdayNames(*names), size};
    }
    return {toWeekdayNames(leastOverreaching(forms, cell.font, cell.size.width())), cellPixelSize};
}

void loadShortDayNames(const HeaderCell& cell) {
    const DayNamesFit fit = fitDayNames(userTimeLocaleName(), cell);
    setShortDayNames(fit.names);   // empty names take their defaults
    QFont header = cell.font;
    if (fit.pixelSize != QFontInfo(cell.font).pixelSize())
        header.setPixelSize(fit.pixelSize);
    loadedHeader() = {cell, header};
}

void fitDayNamesTo(const HeaderCell& cell, const HeaderCell& designed) {
    const std::optional<HeaderCell>& loaded = loadedHeader().cell;
    if (cell != loaded.value_or(designed))
        loadShortDayNames(cell);
}

QFont headerFontFor(const QFont& gridFont) {
    const LoadedHeader& loaded = loadedHeader();
    return loaded.cell && gridFont == loaded.cell->font ? loaded.headerFont : gridFont;
}

}  // namespace month_grid
