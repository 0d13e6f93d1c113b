// The weekday table from ICU's calendar data for the user's time locale.
#include "month_grid/locale_day_names.hpp"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <unicode/dtfmtsym.h>
#include <unicode/localebuilder.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "month_grid/header_text_layout.hpp"

namespace cal {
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
        return icu::Locale::getRoot();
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

}  // namespace

std::string userTimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

WeekdayNames fittingDayNames(const std::string& localeName, const HeaderCell& cell) {
    const icu::Locale locale = icuLocaleOf(localeName);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status))
        return {};

    const int width = cell.size.width();
    // The widest form that fits; failing that, the one reaching least far past the free
    // pixels (the narrower on a tie).
    std::array<QString, 7> chosen;
    int chosenWidth = -1;
    int chosenOverreach = 0;
    for (const Form form : kForms) {
        const std::array<QString, 7> names = namesOf(symbols, form);
        int total = 0, overreach = 0;
        for (const QString& name : names) {
            const auto [ink, advance] = header_text::measure(cell.font, name);
            total += advance;
            overreach = std::max(overreach, header_text::overreach(ink, header_text::headerLeft(ink, advance, width), width));
        }
        const bool better = chosenWidth < 0 || overreach < chosenOverreach
                            || (overreach == 0 && chosenOverreach == 0 && total > chosenWidth)
                            || (overreach > 0 && overreach == chosenOverreach && total < chosenWidth);
        if (better) {
            chosen = names;
            chosenWidth = total;
            chosenOverreach = overreach;
        }
    }
    WeekdayNames result;
    for (int i = 0; i < 7; ++i)
        result[i] = chosen[i].toStdString();
    return result;
}

void loadShortDayNames(const HeaderCell& cell) {
    setShortDayNames(fittingDayNames(userTimeLocaleName(), cell));   // empty names take their defaults
}

}  // namespace cal
