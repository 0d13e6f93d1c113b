// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own reader of small colour-table bitmaps reads its glyphs and icon as
// Qt's BMP reader does, and refuses what it does not read.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include "year_field/palette_bmp.hpp"

namespace {

QByteArray resourceFile(const QString& name) {
    QFile f(QStringLiteral(YEARCAL_RESOURCES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file of the program's own kind, with one header field changed.
QByteArray withField(QByteArray file, int at, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        file[at + i] = char((value >> (8 * i)) & 0xff);
    return file;
}

}  // namespace

class TestPaletteBmp : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtDoes_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("up glyph") << "spinup.bmp";
        QTest::newRow("down glyph") << "spindown.bmp";
        QTest::newRow("icon") << "mainicon.bmp";
    }
    void readsAsQtDoes() {
        QFETCH(QString, file);
        const QByteArray data = resourceFile(file);
        QVERIFY(!data.isEmpty());
        const QImage qt = QImage::fromData(data, "BMP").convertToFormat(QImage::Format_RGB32);
        QVERIFY(!qt.isNull());
        QCOMPARE(year_field::decodePaletteBmp(data), qt);
    }

    // The window's icon is the installed one: the bitmap with its magenta background
    // transparent, as yearcal.png stores it.
    void iconIsTheInstalledOne() {
        const QImage bitmap = year_field::decodePaletteBmp(resourceFile(QStringLiteral("mainicon.bmp")));
        const QImage installed = QImage::fromData(resourceFile(QStringLiteral("yearcal.png")), "PNG");
        QVERIFY(!installed.isNull());
        QCOMPARE(year_field::withTransparentColour(bitmap, qRgb(255, 0, 255)).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void refuses_data() {
        const QByteArray glyph = resourceFile(QStringLiteral("spinup.bmp"));
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut in the header") << glyph.left(40);
        QTest::newRow("cut in the pixels") << glyph.left(glyph.size() - 1);
        QTest::newRow("not a bitmap") << withField(glyph, 0, 'P', 1);
        QTest::newRow("24 bits per pixel") << withField(glyph, 28, 24, 2);
        QTest::newRow("run-length compressed") << withField(glyph, 30, 2, 4);
        QTest::newRow("more colours than the depth holds") << withField(glyph, 46, 17, 4);
        QTest::newRow("no width") << withField(glyph, 18, 0, 4);
        QTest::newRow("pixels before the colour table ends") << withField(glyph, 10, 60, 4);
    }
    void refuses() {
        QFETCH(QByteArray, data);
        QVERIFY(year_field::decodePaletteBmp(data).isNull());
    }
};

QTEST_MAIN(TestPaletteBmp)
#include "tst_palette_bmp.moc"
