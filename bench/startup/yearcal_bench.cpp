// SPDX-License-Identifier: GPL-3.0-or-later
// yearcal-bench: the year calendar, started exactly as the shipped program starts, with
// a flag that makes it measure its start-up or its year change and exit.
#include "app/startup.hpp"
#include "app/tapplication.hpp"
#include "bench_support.hpp"
#include "calendar_window/unit1.hpp"
#include "year_field/tspinedit.hpp"

int main(int argc, char** argv) {
    // The program takes no command line (only argv[0] reaches Qt): read the flag first.
    const bench::Options options = bench::parseOptions(argc, argv);
    return app::startYearcal(argc, argv, [&](TApplication& application) {
        if (options.mode == bench::Options::Mode::Startup) {
            bench::quitAfterFirstPaint(application.MainForm());
            return application.Run();
        }
        if (options.mode == bench::Options::Mode::Grab) {
            bench::grabAfterFirstPaint(application.MainForm(), options.grabFile);
            return application.Run();
        }
        TForm1* form = application.MainForm();
        bench::timeYearChanges(form, options.runs, [form](int year) { form->SpinEdit1->setValue(year); });
        return 0;
    });
}
