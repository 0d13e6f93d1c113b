// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A few of the faces installed here to test text in: the first, a middle and the last of
// the smoothly scalable public families (optionally those with a writing system), and the
// first with a positive and with a negative leading, where there are such, since a layout
// may place its baseline by the leading. Every machine tests its own fonts without a list
// of names.
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <QFont>
#include <QList>
#include <algorithm>
#include <initializer_list>

inline QStringList sampleFaces(QFontDatabase::WritingSystem system = QFontDatabase::Any) {
    QStringList families;
    for (const QString& family : QFontDatabase::families(system))
        if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family))
            families.append(family);
    if (families.isEmpty())
        return {};
    QStringList chosen{families.first(), families.at(families.size() / 2), families.last()};
    auto leading = [](const QString& family) {
        QFont font(family);
        font.setPixelSize(13);
        return QFontMetricsF(font).leading();
    };
    for (const auto& wanted : {+1, -1}) {
        const auto it = std::find_if(families.begin(), families.end(),
                                     [&](const QString& f) { return leading(f) * wanted > 0; });
        if (it != families.end() && !chosen.contains(*it))
            chosen.append(*it);
    }
    return chosen;
}

// The sample faces at each of the pixel sizes.
inline QList<QFont> sampleFonts(std::initializer_list<int> pixelSizes,
                                QFontDatabase::WritingSystem system = QFontDatabase::Any) {
    QList<QFont> fonts;
    for (const QString& family : sampleFaces(system))
        for (int pixels : pixelSizes) {
            QFont font(family);
            font.setPixelSize(pixels);
            fonts.append(font);
        }
    return fonts;
}
