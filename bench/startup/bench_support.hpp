// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the start-up benchmark programs share: their three flags, the exit after the
// first paint and the timed year change.
#include <QString>
#include <functional>

class QWidget;

namespace bench {

struct Options {
    enum class Mode { Startup, YearChange, Grab } mode = Mode::Startup;
    int runs = 0;
    QString grabFile;   // with --bench-grab
};

// --bench-startup, --bench-yearchange N or --bench-grab FILE; anything else prints the
// usage and exits 2.
Options parseOptions(int argc, char** argv);

// Ends the event loop on its first turn after the first paint of the window (its
// children are painted in the same pass). Then it prints the resident memory,
// "first_paint_rss_kib=N first_paint_file_kib=F" (F of it pages of mapped files), and,
// under callgrind, stops collecting, so the count ends where the start-up ends.
void quitAfterFirstPaint(const QWidget* window);

// Like quitAfterFirstPaint, but instead of the figures it saves the window's pixels as
// the screen holds them (QScreen::grabWindow, the X server's pixels on xcb) to a PNG file,
// so that two programs' windows can be compared pixel for pixel.
void grabAfterFirstPaint(const QWidget* window, const QString& file);

// Runs the mode the options ask for on the window, which is not shown yet; setYear as
// for timeYearChanges. Returns the exit code.
int runMode(const Options& options, QWidget* window, const std::function<void(int)>& setYear);

// Shows the window off screen, makes 50 unmeasured changes, then times `runs` changes:
// each writes the next year of 1900..2100 through setYear and renders the whole window
// into one reused image. Prints "yearchange runs=N mean_us=M median_us=D".
void timeYearChanges(QWidget* window, int runs, const std::function<void(int)>& setYear);

}  // namespace bench
