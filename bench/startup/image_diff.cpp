// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the pixels in which two pictures differ: "differing_pixels=N" (a picture of
// another size differs in all of its pixels); with a third argument it also saves a
// picture of where they differ (red on the first picture, greyed). Exit 0 if none.
#include <QImage>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s A.png B.png [DIFF.png]\n", argv[0]);
        return 2;
    }
    const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", a.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    long differing = 0;
    QImage diff = a;
    if (a.size() != b.size()) {
        differing = long(std::max(a.width() * a.height(), b.width() * b.height()));
        std::printf("differing_pixels=%ld sizes=%dx%d,%dx%d\n", differing, a.width(), a.height(), b.width(),
                    b.height());
        return 1;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool same = a.pixel(x, y) == b.pixel(x, y);
            differing += !same;
            const int grey = qGray(a.pixel(x, y)) / 2 + 128;
            diff.setPixel(x, y, same ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
        }
    }
    std::printf("differing_pixels=%ld\n", differing);
    if (argc == 4)
        diff.save(QString::fromLocal8Bit(argv[3]));
    return differing == 0 ? 0 : 1;
}
