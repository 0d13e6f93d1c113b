// SPDX-License-Identifier: GPL-3.0-or-later
// A fill written straight into an image: the pixels QPainter::fillRect gives for the same
// colour, rectangle and clip, and none outside them; and no fill where the pixel is not
// one word known in advance.
#include <QPainter>
#include <QTest>

#include "qt_support/pixel_copy.hpp"

Q_DECLARE_METATYPE(QImage::Format)

namespace {

// An image with something in every pixel, so a stray write shows.
QImage background(QImage::Format format) {
    QImage image(23, 17, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 11, y * 15, (x + y) * 5));
    return image;
}

}  // namespace

class PixelFillTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsPaintersFill_data();
    void sameAsPaintersFill();
    void noPixelWhereItIsNotOneKnownWord_data();
    void noPixelWhereItIsNotOneKnownWord();
};

void PixelFillTest::sameAsPaintersFill_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<ClipRects>("clip");
    const ClipRects whole{QRect(0, 0, 23, 17)};
    const ClipRects twoBands{QRect(0, 2, 23, 4), QRect(5, 9, 10, 6)};
    for (const auto& [name, format] : {std::pair{"RGB32", QImage::Format_RGB32}, {"ARGB32", QImage::Format_ARGB32},
                                      {"ARGB32 premultiplied", QImage::Format_ARGB32_Premultiplied}}) {
        const QByteArray f(name);
        QTest::newRow(f + ", one pixel") << format << QColor(212, 208, 200) << QRect(4, 3, 1, 1) << whole;
        QTest::newRow(f + ", narrow and tall") << format << QColor(0, 0, 128) << QRect(7, 0, 3, 17) << whole;
        QTest::newRow(f + ", wide, in two clip bands") << format << QColor(255, 255, 255) << QRect(0, 0, 23, 17)
                                                        << twoBands;
        QTest::newRow(f + ", past the image's edges") << format << QColor(30, 60, 90) << QRect(-4, 12, 40, 9) << whole;
        QTest::newRow(f + ", outside the clip") << format << QColor(30, 60, 90) << QRect(16, 0, 4, 2) << twoBands;
    }
}

void PixelFillTest::sameAsPaintersFill() {
    QFETCH(QImage::Format, format);
    QFETCH(QColor, colour);
    QFETCH(QRect, rect);
    QFETCH(ClipRects, clip);

    QImage painted = background(format);
    {
        QPainter p(&painted);
        QRegion region;
        for (const QRect& c : clip)
            region += c;
        p.setClipRegion(region);
        p.fillRect(rect, colour);
    }
    const std::optional<quint32> pixel = solidPixel(colour, format);
    QVERIFY(pixel);
    QImage filled = background(format);
    PixelCanvas(filled, clip).fill(rect, *pixel);
    QCOMPARE(filled, painted);
}

void PixelFillTest::noPixelWhereItIsNotOneKnownWord_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("translucent") << QImage::Format_ARGB32_Premultiplied << QColor(10, 20, 30, 200);
    QTest::newRow("finer than 8 bits a channel")
        << QImage::Format_RGB32 << QColor::fromRgba64(qRgba64(385, 0x8080, 0xffff, 0xffff));
    QTest::newRow("16 bits a pixel") << QImage::Format_RGB16 << QColor(10, 20, 30);
    QTest::newRow("RGBA byte order") << QImage::Format_RGBA8888 << QColor(10, 20, 30);
}

void PixelFillTest::noPixelWhereItIsNotOneKnownWord() {
    QFETCH(QImage::Format, format);
    QFETCH(QColor, colour);
    QVERIFY(!solidPixel(colour, format));
}

QTEST_MAIN(PixelFillTest)
#include "tst_pixel_fill.moc"
