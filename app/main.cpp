// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: start the application and run it.
#include "app/startup.hpp"
#include "app/tapplication.hpp"

int main(int argc, char** argv) {
    return app::startYearcal(argc, argv, [](TApplication& app) { return app.Run(); });
}
