// SPDX-License-Identifier: GPL-3.0-or-later
// Reference: the floor of any Qt program that shows text. The bare window of the year
// calendar's size with one QLabel "Год:" in the calendar's font, so fontconfig, one face
// and the text shaper are loaded as in every program that draws a caption.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "bench_support.hpp"

int main(int argc, char** argv) {
    const bench::Options options = bench::parseOptions(argc, argv);
    // Same start as the year calendar: no scaling, no command line for Qt.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;
    QApplication qapp(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(689, 341, 648, 456);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    window.setFont(font);
    QLabel label(QString::fromUtf8("Год:"), &window);
    label.move(22, 10);
    label.adjustSize();
    if (options.mode == bench::Options::Mode::Startup) {
        bench::quitAfterFirstPaint(&window);
        window.show();
        return QApplication::exec();
    }
    // Nothing changes; only the render of the window and its label is timed.
    bench::timeYearChanges(&window, options.runs, [](int) {});
    return 0;
}
