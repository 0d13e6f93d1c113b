// SPDX-License-Identifier: GPL-3.0-or-later
// The shorter line's quarter for the field's minimum height, against measuring both fonts.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "year_field/line_quarter.hpp"

class TestLineQuarter : public QObject {
    Q_OBJECT

    static int fontDpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()); }

    static int measured(int fieldLine, const QFont& system) {
        return std::min(fieldLine, QFontMetrics(system).height()) / 4;
    }

private slots:
    // The shortcut rests on this: in every installed face a line is at least the em.
    void lineReachesTheEmInEveryInstalledFace() {
        for (const QString& family : QFontDatabase::families()) {
            if (!QFontDatabase::isSmoothlyScalable(family))
                continue;
            for (int pixels = 6; pixels <= 24; ++pixels) {
                QFont font(family);
                font.setPixelSize(pixels);
                QVERIFY2(QFontMetrics(font).height() >= pixels,
                         qPrintable(QStringLiteral("%1 at %2 px").arg(family).arg(pixels)));
            }
        }
    }

    void sameAsMeasuring_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");   // 0: the pixel size is given
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("fieldLine");
        // Around the field line's last quarter, in points (fractional pixel sizes) and pixels.
        for (const char* family : {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans", "WenQuanYi Micro Hei"}) {
            for (double points : {5.0, 6.5, 8.0, 9.0, 10.0, 12.0})
                for (int fieldLine : {13, 16, 17})
                    QTest::addRow("%s %.1f pt, field %d", family, points, fieldLine) << family << points << 0 << fieldLine;
            for (int pixels : {7, 10, 11, 12, 13, 16})
                for (int fieldLine : {12, 13, 16})
                    QTest::addRow("%s %d px, field %d", family, pixels, fieldLine) << family << 0.0 << pixels << fieldLine;
        }
    }
    void sameAsMeasuring() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(int, pixels);
        QFETCH(int, fieldLine);
        QFont system(family);
        if (points > 0)
            system.setPointSizeF(points);
        else
            system.setPixelSize(pixels);
        QCOMPARE(year_field::shorterLineQuarter(fieldLine, system, fontDpi()), measured(fieldLine, system));
    }

    void unknownDensityMeasures() {
        // Without a density a font in points cannot be sized: it is measured.
        QFont system(QStringLiteral("DejaVu Sans"));
        system.setPointSize(72);
        QCOMPARE(year_field::shorterLineQuarter(13, system, 0), measured(13, system));
        system.setPointSize(6);
        QCOMPARE(year_field::shorterLineQuarter(40, system, 0), measured(40, system));
    }
};

QTEST_MAIN(TestLineQuarter)
#include "tst_line_quarter.moc"
