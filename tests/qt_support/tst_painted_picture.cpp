// SPDX-License-Identifier: GPL-3.0-or-later
// A picture painted once and kept: the pixels the paint drew, in every format the grids,
// captions and buttons keep, shared by its copies and its own after the paint.
#include <QPainter>
#include <QTest>

#include "qt_support/kept_picture.hpp"

Q_DECLARE_METATYPE(QImage::Format)

namespace {

// The same paint into an image Qt allocates itself.
void paintSample(QImage& image) {
    image.fill(QColor(212, 208, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(20, 40, 160));
    p.drawEllipse(QRectF(1.5, 1.5, image.width() - 3.5, image.height() - 3.5));
    p.fillRect(QRect(2, 2, 3, 3), QColor(10, 140, 20, 128));
}

QImage paintedByQt(QSize size, QImage::Format format) {
    QImage image(size, format);
    paintSample(image);
    return image;
}

}  // namespace

class PaintedPictureTest : public QObject {
    Q_OBJECT

private slots:
    void pixelsAreThePaintsPixels_data();
    void pixelsAreThePaintsPixels();
    void copiesShareThePixels();
    void aPaintThatWritesToACopyKeepsItsPixels();
    void emptySize();
};

void PaintedPictureTest::pixelsAreThePaintsPixels_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("size");
    // Widths whose rows do and do not end on a 32-bit word in the narrower formats.
    for (const QSize size : {QSize(17, 11), QSize(150, 20), QSize(1, 1), QSize(33, 7)}) {
        const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow("RGB32 " + at) << QImage::Format_RGB32 << size;
        QTest::newRow("ARGB32 premultiplied " + at) << QImage::Format_ARGB32_Premultiplied << size;
        QTest::newRow("RGB16 " + at) << QImage::Format_RGB16 << size;
        QTest::newRow("RGB888 " + at) << QImage::Format_RGB888 << size;
    }
}

void PaintedPictureTest::pixelsAreThePaintsPixels() {
    QFETCH(QImage::Format, format);
    QFETCH(QSize, size);
    const QImage kept = qt_support::paintedPicture(size, format, paintSample);
    QCOMPARE(kept.format(), format);
    QCOMPARE(kept.size(), size);
    QCOMPARE(kept, paintedByQt(size, format));
}

void PaintedPictureTest::copiesShareThePixels() {
    const QImage kept = qt_support::paintedPicture(QSize(20, 10), QImage::Format_RGB32, paintSample);
    const QImage copy = kept;
    QCOMPARE(copy.cacheKey(), kept.cacheKey());
    QCOMPARE(copy.constBits(), kept.constBits());
    // Writing to a copy leaves the kept picture as it was.
    QImage written = kept;
    written.setPixel(0, 0, qRgb(255, 0, 0));
    QCOMPARE(kept, paintedByQt(QSize(20, 10), QImage::Format_RGB32));
    QVERIFY(written != kept);
}

void PaintedPictureTest::aPaintThatWritesToACopyKeepsItsPixels() {
    QImage held;
    const QImage kept = qt_support::paintedPicture(QSize(12, 12), QImage::Format_ARGB32_Premultiplied, [&](QImage& image) {
        held = image;   // a second reference: the writes below go to a copy
        paintSample(image);
    });
    QCOMPARE(kept, paintedByQt(QSize(12, 12), QImage::Format_ARGB32_Premultiplied));
}

void PaintedPictureTest::emptySize() {
    int calls = 0;
    const QImage kept = qt_support::paintedPicture(QSize(0, 5), QImage::Format_RGB32, [&](QImage&) { ++calls; });
    QCOMPARE(calls, 1);
    QVERIFY(kept.isNull());
}

QTEST_MAIN(PaintedPictureTest)
#include "tst_painted_picture.moc"
