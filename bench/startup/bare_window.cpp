// SPDX-License-Identifier: GPL-3.0-or-later
// Reference: a bare Qt program showing one empty window of the year calendar's size.
#include <QApplication>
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
    // A year change changes nothing; only the render of the empty window is timed.
    return bench::runMode(options, &window, [](int) {});
}
