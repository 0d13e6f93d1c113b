// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows bevels drawn as fills have the pixels of Qt's Windows panel and button at
// one device pixel per pixel, and are that picture enlarged at two.
#include <QPainter>
#include <QTest>
#include <functional>
#include <qdrawutil.h>

#include "qt_support/win_bevels.hpp"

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

const QBrush kFill(QColor(30, 140, 60));

using Draw = std::function<void(QPainter&, const QRect&, const QPalette&)>;

// The bevels under test, ours and Qt's.
struct Bevel {
    Draw ours, qts;
};

Bevel bevel(const QString& kind) {
    if (kind == QLatin1String("sunken frame"))
        return {qt_support::drawSunkenFrame, [](QPainter& p, const QRect& r, const QPalette& pal) { qDrawWinPanel(&p, r, pal, true); }};
    const bool pressed = kind.startsWith(QLatin1String("pressed"));
    const QBrush* fill = kind.endsWith(QLatin1String("filled")) ? &kFill : nullptr;
    return {[=](QPainter& p, const QRect& r, const QPalette& pal) { qt_support::drawWinButton(p, r, pal, pressed, fill); },
            [=](QPainter& p, const QRect& r, const QPalette& pal) { qDrawWinButton(&p, r, pal, pressed, fill); }};
}

QImage painted(const Draw& draw, const QRect& r, qreal ratio) {
    QImage img(QSize(170, 120) * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::magenta);
    QPainter p(&img);
    draw(p, r, distinctPalette());
    return img;
}

}  // namespace

class WinBevelsTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsQts_data();
    void sameAsQts();
    void enlargedAtTwice_data() { sameAsQts_data(); }
    void enlargedAtTwice();
};

void WinBevelsTest::sameAsQts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("frame");
    for (const char* kind : {"sunken frame", "raised button", "pressed button", "raised button filled",
                             "pressed button filled"})
        for (const QRect r : {QRect(3, 4, 129, 89), QRect(0, 0, 158, 109), QRect(2, 2, 1, 1), QRect(2, 2, 2, 2),
                              QRect(2, 2, 3, 7), QRect(2, 2, 4, 4), QRect(2, 2, 5, 5), QRect(2, 2, 6, 3),
                              QRect(2, 2, 2, 5), QRect(2, 2, 7, 2), QRect(1, 1, 12, 5), QRect(0, 0, 0, 0),
                              QRect(31, 2, 15, 8), QRect(31, 9, 15, 10)})
            QTest::addRow("%s %dx%d at %d,%d", kind, r.width(), r.height(), r.x(), r.y()) << QString::fromLatin1(kind) << r;
}

void WinBevelsTest::sameAsQts() {
    QFETCH(QString, kind);
    QFETCH(QRect, frame);
    const Bevel b = bevel(kind);
    QCOMPARE(painted(b.ours, frame, 1), painted(b.qts, frame, 1));
}

void WinBevelsTest::enlargedAtTwice() {
    // Each pixel of the picture at one device pixel per pixel is a 2 x 2 block at two.
    QFETCH(QString, kind);
    QFETCH(QRect, frame);
    if (frame.width() < 3 || frame.height() < 3)
        QSKIP("drawn by Qt itself: too small to hold the rings");
    const Bevel b = bevel(kind);
    const QImage one = painted(b.ours, frame, 1);
    const QImage two = painted(b.ours, frame, 2);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            for (int d = 0; d < 4; ++d)
                if (two.pixel(2 * x + d % 2, 2 * y + d / 2) != one.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 not a whole 2 x 2 block").arg(x).arg(y)));
}

QTEST_MAIN(WinBevelsTest)
#include "tst_win_bevels.moc"
