// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line layout is as wide as QFontMetrics makes its text and draws the pixels of a
// static text of it, in several installed faces and sizes: digits, Cyrillic, kerning
// and ligatures, inner and trailing spaces, right-to-left and combining marks.
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QTest>

#include "qt_support/one_line_layout.hpp"
#include "sample_faces.hpp"

namespace {

QImage drawn(const std::function<void(QPainter&)>& draw) {
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 240, 230));
    QPainter p(&image);
    p.setPen(QColor(20, 30, 140));
    draw(p);
    return image;
}

}  // namespace

class OneLineLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsMetricsAndStaticText_data();
    void sameAsMetricsAndStaticText();
    void emptyText();
};

void OneLineLayoutTest::sameAsMetricsAndStaticText_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    const QList<QFont> fonts = sampleFonts({7, 11, 16, 23});
    QVERIFY(!fonts.isEmpty());
    const char* texts[] = {"7", "28", "Пн", "Сентябрь", "AV To fi ffl", "two  spaces", "trailing ", "שלום", "e\u0301"};
    for (const QFont& font : fonts)
        for (const char* text : texts)
            QTest::addRow("%s %dpx \"%s\"", qPrintable(font.family()), font.pixelSize(), text) << font << QString::fromUtf8(text);
}

void OneLineLayoutTest::sameAsMetricsAndStaticText() {
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QTextLayout layout;
    qt_support::layOutOneLine(layout, text, font);
    QCOMPARE(qt_support::roundedAdvance(layout), QFontMetrics(font).horizontalAdvance(text));
    for (const QPoint at : {QPoint(0, 0), QPoint(13, 21)}) {
        const QImage fromLayout = drawn([&](QPainter& p) { layout.draw(&p, at); });
        const QImage fromStatic = drawn([&](QPainter& p) {
            p.setFont(font);
            QStaticText s(text);
            s.setTextFormat(Qt::PlainText);
            p.drawStaticText(at, s);
        });
        QCOMPARE(fromLayout, fromStatic);
    }
}

void OneLineLayoutTest::emptyText() {
    QTextLayout layout;
    qt_support::layOutOneLine(layout, QString(), QFont());
    QCOMPARE(qt_support::roundedAdvance(layout), 0);
}

QTEST_MAIN(OneLineLayoutTest)
#include "tst_one_line_layout.moc"
