// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start: the application object, the main window, the run, the exit code.
#include <functional>

class TApplication;

namespace app {

// Starts the program and hands the ready application to run, whose result is the exit
// code. A failure before the run shows the start-up failure box (and writes its text
// to standard error) and gives exit code 1; so does a display that cannot be opened.
// The session ending (SIGTERM, SIGHUP, the display going away) gives exit code 0.
int startYearcal(int argc, char** argv, const std::function<int(TApplication&)>& run);

}  // namespace app
