#pragma once
// A few of the faces installed here to test text in: the first, a middle and the last of
// the smoothly scalable public families (optionally those with a writing system), so
// every machine tests its own fonts without a list of names.
#include <QFontDatabase>
#include <QStringList>

inline QStringList sampleFaces(QFontDatabase::WritingSystem system = QFontDatabase::Any) {
    QStringList families;
    for (const QString& family : QFontDatabase::families(system))
        if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family))
            families.append(family);
    if (families.isEmpty())
        return {};
    return {families.first(), families.at(families.size() / 2), families.last()};
}
