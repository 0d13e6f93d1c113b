// SPDX-License-Identifier: GPL-3.0-or-later
// The window's client area fills only around the month grids that cover their own
// rectangles: every pixel must still come out as Qt's own background fill under the
// same controls would leave it, whatever the colours, in a render and on screen.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "calendar_window/client_area.hpp"
#include "month_grid/tcalendar.hpp"

namespace {

QFont gridFont() {
    QFont f("DejaVu Sans Condensed");
    f.setPixelSize(11);
    return f;
}

// Two grids side by side under a caption, in a parent of 300 x 130.
void populate(QWidget& parent, const QPalette& palette) {
    parent.setPalette(palette);
    parent.setFont(gridFont());
    parent.resize(300, 130);
    auto* caption = new QLabel(QStringLiteral("Март"), &parent);
    caption->setGeometry(20, 4, 60, 13);
    for (int i = 0; i < 2; ++i) {
        auto* grid = new TCalendar(&parent);
        grid->setObjectName(QStringLiteral("grid%1").arg(i));
        grid->setGeometry(8 + i * 144, 24, 129, 89);
    }
}

TCalendar* grid(QWidget& parent, int i) { return parent.findChild<TCalendar*>(QStringLiteral("grid%1").arg(i)); }

QImage rendered(QWidget& w, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(w.size(), format);
    image.fill(Qt::magenta);   // shows any pixel left unpainted
    w.render(&image);
    return image;
}

// Qt's own fill of the whole area under the same controls.
struct Reference {
    QWidget area;
    explicit Reference(const QPalette& palette) {
        area.setBackgroundRole(QPalette::Button);
        area.setAutoFillBackground(true);
        populate(area, palette);
    }
};

struct Filled {
    ClientArea area;
    explicit Filled(const QPalette& palette) {
        area.setFillRole(QPalette::Button);
        populate(area, palette);
    }
};

}  // namespace

class TestClientArea : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void sameAsQtsFill_data() {
        QTest::addColumn<QString>("setting");
        for (const char* s : {"plain colour", "one grid hidden", "translucent grid body", "pattern background",
                              "gradient background", "translucent background", "window colour after a paint",
                              "colour finer than 8 bits a channel", "render into RGB32", "render into RGB16"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void sameAsQtsFill() {
        QFETCH(QString, setting);
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Button, QColor(212, 208, 200));
        palette.setColor(QPalette::Window, QColor(100, 150, 200));
        if (setting == "pattern background")
            palette.setBrush(QPalette::Button, QBrush(Qt::darkGreen, Qt::Dense4Pattern));
        if (setting == "gradient background") {
            QLinearGradient g(0, 0, 300, 130);
            g.setColorAt(0, Qt::yellow);
            g.setColorAt(1, Qt::blue);
            palette.setBrush(QPalette::Button, g);
        }
        if (setting == "translucent background")
            palette.setColor(QPalette::Button, QColor(0, 0, 255, 100));
        if (setting == "colour finer than 8 bits a channel")
            palette.setColor(QPalette::Button, QColor::fromRgba64(qRgba64(385, 0xd0d0, 0xc8c8, 0xffff)));
        const QImage::Format format = setting == "render into RGB32"   ? QImage::Format_RGB32
                                      : setting == "render into RGB16" ? QImage::Format_RGB16
                                                                       : QImage::Format_ARGB32_Premultiplied;

        Filled filled(palette);
        Reference reference(palette);
        for (QWidget* parent : {static_cast<QWidget*>(&filled.area), &reference.area}) {
            if (setting == "one grid hidden")
                grid(*parent, 1)->hide();
            if (setting == "translucent grid body") {
                QPalette body = palette;
                body.setColor(QPalette::Base, QColor(255, 255, 255, 128));
                grid(*parent, 0)->setPalette(body);
            }
        }
        if (setting == "window colour after a paint") {
            rendered(filled.area);
            filled.area.setFillRole(QPalette::Window);
            reference.area.setBackgroundRole(QPalette::Window);
        }
        QCOMPARE(rendered(filled.area, format), rendered(reference.area, format));
    }

    // What the area's repaints leave on screen, for the whole area and for one grid's
    // update, is its render: no pixel under or beside a grid is left from before.
    void onScreenAfterRepaints() {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Button, QColor(212, 208, 200));
        Filled filled(palette);
        filled.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filled.area));
        auto onScreen = [&] {
            QCoreApplication::processEvents();
            return filled.area.screen()->grabWindow(filled.area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        auto render = [&] { return rendered(filled.area).convertToFormat(QImage::Format_RGB32); };
        QCOMPARE(onScreen(), render());
        grid(filled.area, 0)->model().setDay(grid(filled.area, 0)->model().Day() == 1 ? 2 : 1);
        QCOMPARE(onScreen(), render());
        grid(filled.area, 1)->hide();
        QCOMPARE(onScreen(), render());
        grid(filled.area, 1)->show();
        grid(filled.area, 1)->move(150, 30);
        QCOMPARE(onScreen(), render());
    }
};

QTEST_MAIN(TestClientArea)
#include "tst_client_area.moc"
