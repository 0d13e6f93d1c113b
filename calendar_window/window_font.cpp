// SPDX-License-Identifier: GPL-3.0-or-later
// Chooses the installed face that stands in for the window's stored font.
#include "calendar_window/window_font.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <vector>

namespace calendar_window {
namespace {

// fontconfig's best proportional face for "sans-serif". Qt's own fallback for a family
// that is not installed may land on a monospace face (with only the Liberation fonts it
// takes Liberation Mono), so the spacing is asked for and checked here. A full sort is
// slow, but it only runs where none of the candidates is installed.
QString proportionalSansSerif() {
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:spacing=proportional")), FcPatternDestroy);
    if (!pattern || !FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return {};
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result), FcFontSetDestroy);
    if (!sorted)
        return {};
    for (int i = 0; i < sorted->nfont; ++i) {
        const FcPattern* font = sorted->fonts[i];
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        FcChar8* family = nullptr;
        if (spacing == FC_PROPORTIONAL && FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
            return QString::fromUtf8(reinterpret_cast<const char*>(family));
    }
    return {};
}

// The stand-in for the stored font, looked for once: the font database does not change
// while the program runs.
Face standIn() {
    // One look at the font database Qt has already read; no font is loaded here. A family
    // that several foundries make is listed as "family [foundry]".
    // Compared in place: a desktop lists a few hundred families, each copied or searched
    // on every start-up otherwise; only a name ending in "]" can name a foundry.
    const QStringList listed = QFontDatabase::families();
    std::vector<QStringView> installed(listed.begin(), listed.end());
    for (QStringView& family : installed)
        if (family.endsWith(u']'))
            if (const qsizetype foundry = family.indexOf(u" ["); foundry >= 0)
                family.truncate(foundry);
    for (const Face& face : standInCandidates())
        if (std::any_of(installed.begin(), installed.end(),
                        [&](QStringView family) { return family.compare(face.family, Qt::CaseInsensitive) == 0; }))
            return face;
    return {proportionalSansSerif()};
}

}  // namespace

const std::vector<Face>& standInCandidates() {
    static const std::vector<Face> candidates = {
        {QStringLiteral("DejaVu Sans Condensed"), 100},
        {QStringLiteral("DejaVu Sans"), 90},
        {QStringLiteral("Liberation Sans"), 87},
        {QStringLiteral("Noto Sans"), 100},
        {QStringLiteral("Nimbus Sans"), 100},
    };
    return candidates;
}

Face faceFor(const QString& name) {
    if (name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) != 0)
        return {QFont::substitute(name)};
    static const Face face = standIn();
    if (face.family.isEmpty())
        return {name};
    return face;
}

}  // namespace calendar_window
