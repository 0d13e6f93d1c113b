// SPDX-License-Identifier: GPL-3.0-or-later
// The installed command: holds back the session-end signals (SIGTERM, SIGHUP) and
// starts the program in their place. Loading Qt and its libraries takes the program
// tens of milliseconds before any of its code runs, and until its handler is in place
// such a signal would end it at once. A blocked signal stays blocked across exec and
// waits; the program installs its handler, then lets the waiting signal in.
// This file uses the C library only, so that it is loaded in a fraction of a millisecond.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Where the program lies, relative to this command's directory: below it in the build
// tree, in the libexec tree of an installation (the build gives that path).
constexpr const char* kProgramPaths[] = {"libexec/yearcal/yearcal", YEARCAL_INSTALLED_PROGRAM};

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGTERM);
    sigaddset(&endSignals, SIGHUP);
    sigprocmask(SIG_BLOCK, &endSignals, nullptr);

    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        char* slash = strrchr(self, '/');
        if (slash)
            slash[1] = '\0';
        for (const char* relative : kProgramPaths) {
            char program[PATH_MAX];
            if (snprintf(program, sizeof program, "%s%s", self, relative) >= int(sizeof program))
                continue;
            if (access(program, X_OK) == 0) {
                execv(program, argv);
                break;
            }
        }
    }
    const int error = errno;
    sigprocmask(SIG_UNBLOCK, &endSignals, nullptr);
    fprintf(stderr, "yearcal: the program could not be started: %s\n", strerror(error));
    return 1;
}
