// SPDX-License-Identifier: GPL-3.0-or-later
// Painting cost of the month grid: one grid into an image, and all twelve grids after
// the year changes (the window's handler over a year value), as the window repaints them.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <array>
#include <memory>

#include "calendar_window/year_calendar_logic.hpp"
#include "month_grid/tcalendar.hpp"
#include "year_field/spin_value.hpp"

namespace {

QFont gridFont() {
    QFont f("DejaVu Sans Condensed");
    f.setPixelSize(11);
    return f;
}

// Twelve 129 x 89 grids in four rows of three, driven by a year value as the window does.
struct TwelveGrids {
    QWidget window;
    std::array<TCalendar*, 12> grids{};
    calendar_window::MonthGrids models{};
    year_field::TextSpinValue year{"2025"};
    std::array<QImage, 12> images;
    bool flip = false;

    TwelveGrids() {
        window.setFont(gridFont());
        window.resize(3 * 137 + 8, 4 * 110 + 40);
        for (int i = 0; i < 12; ++i) {
            grids[i] = new TCalendar(&window);
            grids[i]->setGeometry(8 + (i % 3) * 137, 40 + (i / 3) * 110, 129, 89);
            models[i] = &grids[i]->model();
            images[i] = QImage(129, 89, QImage::Format_ARGB32_Premultiplied);
        }
        year.MinValue = 1;
        year.MaxValue = 9999;
        year.onTextChanged = [this] { calendar_window::showFieldYear(models, year); };
        calendar_window::showTodaysYear(models, year);
        window.show();
        QCoreApplication::processEvents();
    }

    void changeYear() {
        flip = !flip;
        year.edit(flip ? "2024" : "2025");
    }
};

void BM_PaintOneGrid(benchmark::State& state) {
    TCalendar grid;
    grid.setFont(gridFont());
    grid.resize(129, 89);
    QImage image(129, 89, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintOneGrid)->Unit(benchmark::kMicrosecond);

// The year change and the painting of every grid into its own image.
void BM_YearChangeRenderTwelveGrids(benchmark::State& state) {
    TwelveGrids w;
    for (auto _ : state) {
        w.changeYear();
        for (int i = 0; i < 12; ++i)
            w.grids[i]->render(&w.images[i]);
        benchmark::DoNotOptimize(w.images[11].constBits());
    }
}
BENCHMARK(BM_YearChangeRenderTwelveGrids)->Unit(benchmark::kMicrosecond);

// The year change and the window's repaint of what it made dirty, into its backing store.
void BM_YearChangeWindowRepaint(benchmark::State& state) {
    TwelveGrids w;
    for (auto _ : state) {
        w.changeYear();
        w.window.repaint();
    }
}
BENCHMARK(BM_YearChangeWindowRepaint)->Unit(benchmark::kMicrosecond);

// The year change alone: twelve models recomputed and marked for repainting.
void BM_YearChangeOnly(benchmark::State& state) {
    TwelveGrids w;
    for (auto _ : state)
        w.changeYear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_YearChangeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
