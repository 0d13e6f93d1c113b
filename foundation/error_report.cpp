// SPDX-License-Identifier: GPL-3.0-or-later
// The error report: the installed reporter, or standard error until there is one.
#include "foundation/error_report.hpp"

#include <cstdio>

#include "foundation/exceptions.hpp"

namespace foundation {
namespace {

ErrorReporter& reporter() {
    static ErrorReporter r;
    return r;
}

void reportToStderr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", e.kindName(), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "error of unknown kind\n");
    }
}

}  // namespace

void setErrorReporter(ErrorReporter r) { reporter() = std::move(r); }

void reportError(std::exception_ptr error) noexcept {
    try {
        if (reporter())
            reporter()(error);
        else
            reportToStderr(error);
    } catch (...) {
        // The reporter itself failed: standard error is all that is left.
        try { reportToStderr(std::current_exception()); } catch (...) {}
    }
}

}  // namespace foundation
