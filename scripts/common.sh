# SPDX-License-Identifier: GPL-3.0-or-later
# Shell helpers the scripts share; a script loads them with
#   . "$root/scripts/common.sh"
# (POSIX sh, no side effects on loading).

# Runs a command quietly: prints its output (to standard error) only if it fails, and
# fails with it. The output stays in $quiet_output for the caller.
quiet() {
    quiet_output=$("$@" 2>&1) || { printf '%s\n' "$quiet_output" >&2; return 1; }
}

# This machine's Debian release by code name (bookworm, trixie, ...).
this_release() {
    (. /etc/os-release && printf '%s\n' "$VERSION_CODENAME")
}
