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

# Makes the source package of the committed tree, HEAD of the repository $1 (the
# project's), in the folder $2 (emptied first), and prints the path of its .dsc.
source_package() {
    rm -rf "$2"
    mkdir -p "$2/yearcal"
    git -C "$1" archive HEAD | tar -x -C "$2/yearcal"
    ( cd "$2" && quiet dpkg-source --build yearcal )
    rm -rf "$2/yearcal"
    ls "$2"/yearcal_*.dsc
}
