// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of the year field and its button pair, the frame and glyph pixels.
#include <QFile>
#include <QFontDatabase>
#include <QtEndian>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "spin_test_support.hpp"
#include "year_field/spin_glyphs.hpp"

using namespace spintest;

namespace {

bool isOneOf(QRgb pixel, std::initializer_list<QColor> colours) {
    for (const QColor& c : colours)
        if (QColor(pixel) == c)
            return true;
    return false;
}

QImage render(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class SpinGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pinEnvironment(); }

    void windowFieldLayout() {
        Window w;
        QVERIFY(w.show());
        QCOMPARE(w.field->geometry(), QRect(50, 6, 49, 22));
        // Client 45 x 18 inside the 2-pixel border; the pair at (29, 0) of it.
        QCOMPARE(w.pair()->geometry(), QRect(31, 2, 15, 17));
        QCOMPARE(w.up()->geometry(), QRect(0, 0, 15, 8));
        QCOMPARE(w.down()->geometry(), QRect(0, 7, 15, 10));
        // The row both buttons share belongs to the down button.
        QCOMPARE(w.pair()->childAt(5, 7), w.down());
        QCOMPARE(w.pair()->childAt(5, 6), w.up());
        QCOMPARE(w.pair()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w.up()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w.down()->focusPolicy(), Qt::NoFocus);
    }

    void resizing_data() {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("pair");
        QTest::newRow("window size") << QSize(49, 22) << QSize(49, 22) << QRect(31, 2, 15, 17);
        QTest::newRow("one pixel low springs back") << QSize(49, 21) << QSize(49, 22) << QRect(31, 2, 15, 17);
        QTest::newRow("far too low springs back") << QSize(49, 5) << QSize(49, 22) << QRect(31, 2, 15, 17);
        QTest::newRow("wider") << QSize(80, 22) << QSize(80, 22) << QRect(62, 2, 15, 17);
        QTest::newRow("taller") << QSize(49, 31) << QSize(49, 31) << QRect(31, 2, 15, 26);
        QTest::newRow("narrower") << QSize(40, 22) << QSize(40, 22) << QRect(22, 2, 15, 17);
    }
    void resizing() {
        QFETCH(QSize, requested);
        QFETCH(QSize, size);
        QFETCH(QRect, pair);
        Window w;
        QVERIFY(w.show());
        w.field->resize(requested);
        QCOMPARE(w.field->size(), size);
        QCOMPARE(w.pair()->geometry(), pair);
        QCOMPARE(w.up()->height(), pair.height() / 2);
        QCOMPARE(w.down()->geometry().top(), pair.height() / 2 - 1);
        QCOMPARE(w.down()->geometry().bottom(), pair.height() - 1);

        // The pair's right and bottom edges stay one pixel inside the client area, the
        // highlight filling that pixel; one column holding the shadow line separates
        // it from the text area.
        const QImage image = render(w.field);
        const int right = size.width() - 3;     // last client column
        const int bottom = size.height() - 3;   // last client row
        QCOMPARE(pair.right() + 1, right);
        QCOMPARE(pair.bottom() + 1, bottom);
        for (int y = pair.top(); y <= bottom; ++y)
            QCOMPARE(QColor(image.pixel(right, y)), kLight);
        for (int x = pair.left(); x <= right; ++x)
            QCOMPARE(QColor(image.pixel(x, bottom)), kLight);
        for (int y = pair.top(); y <= pair.bottom(); ++y)
            QCOMPARE(QColor(image.pixel(pair.left() - 1, y)), kDark);
    }

    void automaticHeight_data() {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("window font") << 11;
        QTest::newRow("large font") << 24;
    }
    void automaticHeight() {
        QFETCH(int, pixelSize);
        QFont font = windowFont();
        font.setPixelSize(pixelSize);
        const int line = QFontMetrics(font).height();
        const int systemLine = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
        const int minimum = line + std::min(line, systemLine) / 4 + 4 + 2;
        const int automatic = line + 8;

        QWidget parent;
        auto* field = new TSpinEdit(&parent);
        field->setFont(font);
        QCOMPARE(field->minimumFieldHeight(), minimum);
        QCOMPARE(field->height(), std::max(minimum, automatic));
        field->resize(60, 1);
        QCOMPARE(field->height(), minimum);
    }

    void windowFontGivesTwentyTwo() {
        // The stored height of the window's field is what the height rules give its font.
        QWidget parent;
        auto* field = new TSpinEdit(&parent);
        field->setFont(windowFont());
        QCOMPARE(QFontMetrics(windowFont()).height(), 13);
        QCOMPARE(field->height(), 22);
    }

    void borderAndPairFramePixels() {
        Window w;
        QVERIFY(w.show());
        const QImage image = render(w.field);
        // Sunken 2-pixel border: shadow over highlight outside, dark shadow over light inside.
        QCOMPARE(QColor(image.pixel(0, 0)), kDark);
        QCOMPARE(QColor(image.pixel(20, 0)), kDark);
        QCOMPARE(QColor(image.pixel(0, 10)), kDark);
        QCOMPARE(QColor(image.pixel(1, 1)), kShadow);
        QCOMPARE(QColor(image.pixel(20, 1)), kShadow);
        QCOMPARE(QColor(image.pixel(48, 21)), kLight);
        QCOMPARE(QColor(image.pixel(48, 10)), kLight);
        QCOMPARE(QColor(image.pixel(20, 21)), kLight);
        QCOMPARE(QColor(image.pixel(47, 20)), kMidlight);
        QCOMPARE(QColor(image.pixel(20, 20)), kMidlight);
        // Shadow column left of the pair (client column 28, rows 0..16).
        for (int y = 2; y <= 18; ++y)
            QCOMPARE(QColor(image.pixel(30, y)), kDark);
        // Highlight column right of it (client 44, rows 0..17) and row below (client 17, columns 29..44).
        for (int y = 2; y <= 19; ++y)
            QCOMPARE(QColor(image.pixel(46, y)), kLight);
        for (int x = 31; x <= 46; ++x)
            QCOMPARE(QColor(image.pixel(x, 19)), kLight);
        // Below the shadow column nothing is drawn, and the frame's top line stays hidden
        // under the border.
        QCOMPARE(QColor(image.pixel(30, 19)), kBase);
        QCOMPARE(QColor(image.pixel(38, 1)), kShadow);
        // Text area background up to client column 27.
        QCOMPARE(QColor(image.pixel(29, 15)), kBase);
    }

    void framesWholeAtDoubleScale() {
        // On a screen of twice the density every line of the border and of the pair's
        // frame is the single-density pixel as a 2 x 2 block: no thin or shifted lines.
        Window w;
        QVERIFY(w.show());
        const QImage single = render(w.field);
        QImage doubled(w.field->size() * 2, QImage::Format_RGB32);
        doubled.setDevicePixelRatio(2);
        doubled.fill(Qt::magenta);
        w.field->render(&doubled);
        const int width = single.width(), height = single.height();
        auto onALine = [&](int x, int y) {
            return x < 2 || y < 2 || x >= width - 2 || y >= height - 2   // the border
                   || ((x == 30 || x == 46) && y >= 2 && y <= 19) || (y == 19 && x >= 30 && x <= 46);
        };
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!onALine(x, y))
                    continue;
                for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                    QVERIFY2(doubled.pixel(2 * x + d.x(), 2 * y + d.y()) == single.pixel(x, y),
                             qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void keptPictureMatchesPlainPaint_data() {
        QTest::addColumn<QString>("state");
        for (const char* state : {"light palette", "dark palette", "disabled", "window inactive",
                                  "palette changed after a paint", "resized after a paint"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }
    // Rendered into an image, the field and its buttons copy the pixels they kept from
    // their last paint in the same look; through a clipping painter they paint anew.
    // Both give the same pixels, also after whatever changed the look.
    void keptPictureMatchesPlainPaint() {
        QFETCH(QString, state);
        Window w;
        // Inactive colours of their own, so that a window's deactivation changes the look.
        QPalette pal = state == "dark palette" ? darkPalette() : testPalette();
        pal.setColor(QPalette::Inactive, QPalette::Base, QColor(230, 240, 250));
        pal.setColor(QPalette::Inactive, QPalette::Dark, QColor(90, 90, 120));
        w.field->setPalette(pal);
        if (state == "disabled")
            w.field->setEnabled(false);
        QVERIFY(w.show());
        auto kept = [&] {
            QImage image(w.field->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            w.field->render(&image);
            return image.convertToFormat(QImage::Format_RGB32);
        };
        auto painted = [&] {
            QImage image(w.field->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            QPainter painter(&image);
            painter.setClipRect(image.rect());
            w.field->render(&painter);
            painter.end();
            return image.convertToFormat(QImage::Format_RGB32);
        };
        kept();
        QWidget elsewhere;
        if (state == "window inactive") {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        }
        if (state == "palette changed after a paint")
            w.field->setPalette(darkPalette());
        if (state == "resized after a paint")
            w.field->resize(w.field->width() + 17, w.field->height());
        QCOMPARE(kept(), painted());
    }

    void textNeverRunsUnderThePair() {
        Window w;
        w.field->setMaxLength(0);
        QVERIFY(w.show());
        w.setText(QStringLiteral("WWWWWWWWWWWWWWWW"));
        w.box()->setCursorPosition(w.field->text().size());
        const QImage image = render(w.field);
        bool textSeen = false;
        for (int y = 2; y < 20; ++y) {
            for (int x = 2; x < 30; ++x)
                textSeen |= !isOneOf(image.pixel(x, y), {kBase});
            for (int x = 30; x < 49; ++x)
                QVERIFY2(isOneOf(image.pixel(x, y), {kBase, kLight, kMidlight, kDark, kShadow, kButton, kGlyph}),
                         qPrintable(QStringLiteral("text colour at %1,%2").arg(x).arg(y)));
        }
        QVERIFY(textSeen);
    }

    void glyphResources_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("SPINUP") << QStringLiteral(":/SPINUP")
                                << QStringList{".........", "....#....", "...###...", "..#####..", ".#######.", "........."};
        QTest::newRow("SPINDOWN") << QStringLiteral(":/SPINDOWN")
                                  << QStringList{".........", ".#######.", "..#####..", "...###...", "....#....", "........."};
    }
    void glyphResources() {
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        year_field::spinUpGlyph();   // registers the resources
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A 4-bit BMP (Qt reads it into an 8-bit image) with a 16-colour palette.
        QVERIFY(bytes.startsWith("BM"));
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(4));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 46), quint32(16));
        const QImage image = QImage::fromData(bytes, "BMP");
        QCOMPARE(image.size(), QSize(9, 6));
        QCOMPARE(image.colorCount(), 16);
        QCOMPARE(QColor(image.pixel(0, 5)), QColor(128, 128, 0));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x)
                QCOMPARE(QColor(image.pixel(x, y)), rows[y][x] == u'#' ? kGlyph : QColor(128, 128, 0));
    }

    void buttonFacesFollowTheirLook_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("palette set after a paint") << "palette";
        QTest::newRow("window deactivated after a paint") << "deactivate";
        QTest::newRow("pressed after a paint") << "press";
    }
    // A button keeps the picture of its last paint; a new palette, colour group or
    // pressed look is painted anew. Rendered into an image, where the picture is used.
    void buttonFacesFollowTheirLook() {
        QFETCH(QString, change);
        Window w;
        QPalette pal = testPalette();
        pal.setColor(QPalette::Inactive, QPalette::Button, QColor(150, 160, 170));
        w.field->setPalette(pal);
        QVERIFY(w.show());
        auto face = [&] {
            QImage image(w.up()->size(), QImage::Format_ARGB32_Premultiplied);
            w.up()->render(&image);
            return QColor(image.pixel(1, 1));
        };
        QCOMPARE(face(), pal.color(QPalette::Active, QPalette::Button));
        QWidget elsewhere;
        if (change == "deactivate") {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QCOMPARE(face(), pal.color(QPalette::Inactive, QPalette::Button));
        } else if (change == "palette") {
            w.field->setPalette(darkPalette());
            QCOMPARE(face(), darkPalette().color(QPalette::Active, QPalette::Button));
        } else {
            // Pushed in, the face's top-left inner pixel is the dark shadow.
            QTest::mousePress(w.up(), Qt::LeftButton, {}, centre(w.up()));
            QVERIFY(w.up()->isShownPressed());
            QCOMPARE(face(), pal.color(QPalette::Active, QPalette::Dark));
            QTest::mouseRelease(w.up(), Qt::LeftButton, {}, centre(w.up()));
        }
    }

    void buttonFaces_data() {
        QTest::addColumn<bool>("downButton");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            const char* palette = dark ? "dark palette" : "light palette";
            QTest::addRow("up, raised, %s", palette) << false << false << dark;
            QTest::addRow("up, pressed, %s", palette) << false << true << dark;
            QTest::addRow("down, raised, %s", palette) << true << false << dark;
            QTest::addRow("down, pressed, %s", palette) << true << true << dark;
        }
    }
    void buttonFaces() {
        QFETCH(bool, downButton);
        QFETCH(bool, pressed);
        QFETCH(bool, dark);
        Window w;
        if (dark)
            w.field->setPalette(darkPalette());
        const QPalette pal = dark ? darkPalette() : testPalette();
        const QColor face = pal.color(QPalette::Button);
        // The arrow takes the button text colour: black in the light palette, as ever.
        const QColor arrow = pal.color(QPalette::ButtonText);
        QCOMPARE(arrow, dark ? kDarkButtonText : kGlyph);
        QVERIFY(w.show());
        TTimerSpeedButton* button = downButton ? w.down() : w.up();
        if (pressed)
            QTest::mousePress(button, Qt::LeftButton, {}, centre(button));
        QCOMPARE(button->isShownPressed(), pressed);
        const QImage image = render(button);
        const int wd = button->width(), ht = button->height();

        // Raised: highlight / dark shadow outside, face / shadow inside; pushed: reversed.
        QCOMPARE(QColor(image.pixel(0, 0)), pal.color(pressed ? QPalette::Shadow : QPalette::Light));
        QCOMPARE(QColor(image.pixel(1, 1)), pressed ? pal.color(QPalette::Dark) : face);
        QCOMPARE(QColor(image.pixel(wd - 1, ht - 1)), pal.color(pressed ? QPalette::Light : QPalette::Shadow));
        QCOMPARE(QColor(image.pixel(wd - 2, ht - 2)), pressed ? face : pal.color(QPalette::Dark));

        // The triangle in rows 3..6, columns 4..10 (one further right and down when pressed).
        const int shift = pressed ? 1 : 0;
        for (int row = 0; row < 4; ++row) {
            const int half = downButton ? 3 - row : row;
            const int y = 3 + row + shift;
            for (int x = 2; x < wd - 2; ++x) {
                const bool inTriangle = std::abs(x - (7 + shift)) <= half;
                if (inTriangle)
                    QCOMPARE(QColor(image.pixel(x, y)), arrow);
                else if (y < ht - 2)
                    QCOMPARE(QColor(image.pixel(x, y)), face);
            }
        }
        // The glyph's empty top row shows the face.
        QCOMPARE(QColor(image.pixel(7 + shift, 2 + shift)), face);
        if (pressed)
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-50, -50));
    }
};

QTEST_MAIN(SpinGeometryTest)
#include "tst_spin_geometry.moc"
