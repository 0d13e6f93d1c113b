// SPDX-License-Identifier: GPL-3.0-or-later
// The sunken client edge drawn as fills has the pixels of Qt's sunken Windows panel.
#include <QPainter>
#include <QTest>
#include <qdrawutil.h>

#include "qt_support/sunken_frame.hpp"

namespace {

// A distinct colour per role, so a pixel tells which role painted it.
QPalette distinctPalette() {
    QPalette pal;
    pal.setColor(QPalette::Dark, QColor(101, 102, 103));
    pal.setColor(QPalette::Light, QColor(251, 252, 253));
    pal.setColor(QPalette::Shadow, QColor(11, 12, 13));
    pal.setColor(QPalette::Midlight, QColor(221, 222, 223));
    pal.setColor(QPalette::Button, QColor(212, 208, 200));
    return pal;
}

}  // namespace

class SunkenFrameTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsQtsWinPanel_data();
    void sameAsQtsWinPanel();
};

void SunkenFrameTest::sameAsQtsWinPanel_data() {
    QTest::addColumn<QRect>("frame");
    for (const QRect r : {QRect(3, 4, 129, 89), QRect(0, 0, 158, 109), QRect(2, 2, 1, 1), QRect(2, 2, 2, 2),
                          QRect(2, 2, 3, 7), QRect(2, 2, 4, 4), QRect(2, 2, 5, 5), QRect(2, 2, 6, 3), QRect(2, 2, 2, 5), QRect(2, 2, 7, 2),
                          QRect(1, 1, 12, 5), QRect(0, 0, 0, 0)})
        QTest::addRow("%dx%d at %d,%d", r.width(), r.height(), r.x(), r.y()) << r;
}

void SunkenFrameTest::sameAsQtsWinPanel() {
    QFETCH(QRect, frame);
    const QPalette pal = distinctPalette();
    auto paint = [&](bool qt) {
        QImage img(170, 120, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        if (qt)
            qDrawWinPanel(&p, frame, pal, true);
        else
            drawSunkenFrame(p, frame, pal);
        return img;
    };
    QCOMPARE(paint(false), paint(true));
}

QTEST_MAIN(SunkenFrameTest)
#include "tst_sunken_frame.moc"
