// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up benchmark programs share: their flags, timing a year change and
// ending the run after the first paint.
#include "bench_support.hpp"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <unistd.h>
#include <utility>
#include <valgrind/callgrind.h>
#include <vector>

namespace bench {
namespace {

[[noreturn]] void usage(const char* program) {
    std::fprintf(stderr, "usage: %s --bench-startup | --bench-yearchange N | --bench-grab FILE\n", program);
    std::exit(2);
}

struct Resident {
    long kib = -1;
    long fileKib = -1;   // of it, pages of mapped files (libraries, fonts, data)
};

// The process's resident memory now, from /proc/self/statm; -1 where it cannot be read.
Resident resident() {
    Resident r;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return r;
    long size = 0, pages = 0, shared = 0;
    if (std::fscanf(f, "%ld %ld %ld", &size, &pages, &shared) == 3) {
        const long kib = sysconf(_SC_PAGESIZE) / 1024;
        r = {pages * kib, shared * kib};
    }
    std::fclose(f);
    return r;
}

// With BENCH_SMAPS set, the mappings behind the figure go to that file.
void copySmaps() {
    const char* target = std::getenv("BENCH_SMAPS");
    if (!target || !*target)
        return;
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = std::fopen(target, "w");
    char buffer[4096];
    for (std::size_t n; in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, n, out);
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
}

// The end of the measured start-up: the memory is printed, an instruction count under
// callgrind stops here (the teardown is not part of it) and the event loop ends.
void endStartup() {
    CALLGRIND_TOGGLE_COLLECT;
    const Resident r = resident();
    std::printf("first_paint_rss_kib=%ld first_paint_file_kib=%ld\n", r.kib, r.fileKib);
    copySmaps();
    std::fflush(stdout);
    QCoreApplication::quit();
}

// The window's pixels as its screen shows them, saved; the program exits 1 where they
// cannot be grabbed or saved.
void saveGrab(const QWidget* window, const QString& file) {
    QScreen* screen = window->screen();
    const QPixmap pixels = screen ? screen->grabWindow(window->winId()) : QPixmap();
    if (pixels.isNull() || !pixels.toImage().convertToFormat(QImage::Format_RGB32).save(file, "PNG")) {
        std::fprintf(stderr, "could not grab the window into %s\n", qPrintable(file));
        std::exit(1);
    }
    QCoreApplication::quit();
}

class FirstPaintQuit : public QObject {
public:
    FirstPaintQuit(const QWidget* window, QString grabFile)
        : QObject(qApp), window_(window), grabFile_(std::move(grabFile)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window_) {
            // The rest of this paint pass runs before the loop turns again.
            qApp->removeEventFilter(this);
            if (grabFile_.isEmpty()) {
                QTimer::singleShot(0, qApp, &endStartup);
            } else {
                // After the paint has reached the screen: the backing store is flushed
                // at the end of this paint pass.
                QTimer::singleShot(0, qApp, [w = window_, f = grabFile_] { saveGrab(w, f); });
            }
        }
        return false;
    }

private:
    const QWidget* window_;
    QString grabFile_;
};

}  // namespace

Options parseOptions(int argc, char** argv) {
    Options options;
    if (argc == 2 && std::strcmp(argv[1], "--bench-startup") == 0)
        return options;
    if (argc == 3 && std::strcmp(argv[1], "--bench-yearchange") == 0) {
        char* end = nullptr;
        const long runs = std::strtol(argv[2], &end, 10);
        if (*argv[2] != '\0' && *end == '\0' && runs > 0 && runs <= 10'000'000) {
            options.mode = Options::Mode::YearChange;
            options.runs = int(runs);
            return options;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "--bench-grab") == 0 && *argv[2] != '\0') {
        options.mode = Options::Mode::Grab;
        options.grabFile = QString::fromLocal8Bit(argv[2]);
        return options;
    }
    usage(argc > 0 ? argv[0] : "bench");
}

void quitAfterFirstPaint(const QWidget* window) {
    qApp->installEventFilter(new FirstPaintQuit(window, {}));
}

void grabAfterFirstPaint(const QWidget* window, const QString& file) {
    qApp->installEventFilter(new FirstPaintQuit(window, file));
}

int runMode(const Options& options, QWidget* window, const std::function<void(int)>& setYear) {
    if (options.mode == Options::Mode::YearChange) {
        timeYearChanges(window, options.runs, setYear);
        return 0;
    }
    if (options.mode == Options::Mode::Grab)
        grabAfterFirstPaint(window, options.grabFile);
    else
        quitAfterFirstPaint(window);
    window->show();
    return QApplication::exec();
}

void timeYearChanges(QWidget* window, int runs, const std::function<void(int)>& setYear) {
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    QCoreApplication::processEvents();

    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    int year = 1900;
    auto change = [&] {
        year = year == 2100 ? 1900 : year + 1;
        setYear(year);
        window->render(&image);
    };
    for (int i = 0; i < 50; ++i)
        change();

    using Clock = std::chrono::steady_clock;
    std::vector<double> us(std::size_t(runs), 0.0);
    for (double& t : us) {
        const auto start = Clock::now();
        change();
        t = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    const double mean = std::accumulate(us.begin(), us.end(), 0.0) / runs;
    std::sort(us.begin(), us.end());
    const double median = runs % 2 ? us[runs / 2] : (us[runs / 2 - 1] + us[runs / 2]) / 2;
    std::printf("yearchange runs=%d mean_us=%.1f median_us=%.1f\n", runs, mean, median);
    std::fflush(stdout);
}

}  // namespace bench
