# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end check of the Debian package that scripts/package built for the release
this runs on: unpacked into a scratch root, its program starts in a private X server and
shows the window as designed, and what the package declares lets a desktop install and
start it. Where that very package is installed (scripts/test installs it with apt in
the other release's root and runs this there), the installed command is started too.

Usage: YEARCAL_PACKAGE_DIR=build/package YEARCAL_SOURCE_DIR=. python3 -B package_check.py
The package is looked for in YEARCAL_PACKAGE_DIR/<release code name>; ends with code 77
(skipped) when none has been built there.
"""

import configparser
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import test_yearcal
from xsession import WINDOW_HEIGHT, WINDOW_LEFT, WINDOW_TOP, WINDOW_WIDTH

SKIPPED = 77


def this_release():
    """The running system's release code name (bookworm, trixie, ...)."""
    with open("/etc/os-release", encoding="utf-8") as release:
        fields = dict(line.rstrip("\n").split("=", 1) for line in release if "=" in line)
    return fields.get("VERSION_CODENAME", "").strip('"')


PACKAGE_DIR = (os.path.join(os.environ["YEARCAL_PACKAGE_DIR"], this_release())
               if os.environ.get("YEARCAL_PACKAGE_DIR") else "")


def built_package():
    """The program's .deb in PACKAGE_DIR (not its debug symbols), or None."""
    found = sorted(glob.glob(os.path.join(PACKAGE_DIR, "yearcal_*.deb")))
    return found[-1] if found else None


class Unpacked:
    """The package's files under a scratch root, shared by the cases of a class."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.deb = built_package()
        cls._root = tempfile.TemporaryDirectory(prefix="yearcal-deb-")
        cls.root = cls._root.name
        subprocess.run(["dpkg-deb", "--extract", cls.deb, cls.root], check=True, timeout=60)
        cls.exe = os.path.join(cls.root, "usr", "bin", "yearcal")

    @classmethod
    def tearDownClass(cls):
        cls._root.cleanup()
        super().tearDownClass()


class WindowAsDesigned:
    """The program under test shows one window, titled, placed and sized as designed,
    with the months of its start date. Mixed into the end-to-end cases below."""

    def test_window_title_place_size_and_months(self):
        with self.running():
            self.expect(2025, 15)
            self.expect_one_window()
            name = self.server.run("xdotool", "getwindowname", str(self.app.window))
            self.assertEqual(name.decode().strip(), "Form1")
            shell = self.server.run("xdotool", "getwindowgeometry", "--shell", str(self.app.window))
            fields = dict(line.split("=", 1) for line in shell.decode().split())
            self.assertEqual((int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]),
                              int(fields["HEIGHT"])),
                             (WINDOW_LEFT, WINDOW_TOP, WINDOW_WIDTH, WINDOW_HEIGHT))


class PackagedWindow(Unpacked, WindowAsDesigned, test_yearcal.EndToEnd):
    """The program as the package holds it, unpacked."""


class PackagedPicture(Unpacked, test_yearcal.Picture):
    """The packaged program looks exactly as the one built here: same font, same pixels."""


def installed_version():
    """The version of the yearcal package dpkg has installed, or None."""
    query = subprocess.run(["dpkg-query", "--show", "--showformat=${Status}\t${Version}",
                            "yearcal"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           timeout=30)
    status, _, version = query.stdout.decode().partition("\t")
    return version if query.returncode == 0 and status == "install ok installed" else None


def package_version(deb):
    return subprocess.run(["dpkg-deb", "--field", deb, "Version"], check=True,
                          stdout=subprocess.PIPE, timeout=30).stdout.decode().strip()


@unittest.skipUnless(built_package() and installed_version() == package_version(built_package()),
                     "this package is not the one installed here")
class InstalledWindow(WindowAsDesigned, test_yearcal.EndToEnd):
    """The command apt installed, found on PATH as a desktop starts it."""
    exe = shutil.which("yearcal", path="/usr/bin") or "/usr/bin/yearcal"


class Declared(Unpacked, unittest.TestCase):
    def field(self, name):
        return subprocess.run(["dpkg-deb", "--field", self.deb, name], check=True,
                              stdout=subprocess.PIPE, timeout=30).stdout.decode().strip()

    def test_depends_on_its_libraries_and_its_font(self):
        depends = [d.strip().split()[0] for d in self.field("Depends").split(",")]
        for needed in ("fonts-dejavu-extra", "libqt6widgets6", "libqt6gui6", "libc6"):
            self.assertIn(needed, depends)

    def test_menu_entry_starts_the_packaged_program_with_its_icon(self):
        entry = os.path.join(self.root, "usr", "share", "applications", "yearcal.desktop")
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(entry, encoding="utf-8")
        fields = parser["Desktop Entry"]
        self.assertTrue(os.access(os.path.join(self.root, "usr", "bin", fields["Exec"]), os.X_OK))
        icons = glob.glob(os.path.join(self.root, "usr", "share", "icons", "hicolor", "*", "apps",
                                       fields["Icon"] + ".*"))
        self.assertEqual(len(icons), 8, icons)

    def test_the_program_and_its_launcher_and_nothing_for_tests_or_benchmarks(self):
        listing = subprocess.run(["dpkg-deb", "--contents", self.deb], check=True,
                                 stdout=subprocess.PIPE, timeout=30).stdout.decode()
        programs = [line.split()[-1] for line in listing.splitlines()
                    if line.startswith("-") and "x" in line[:10]]
        # The command and the program it starts with the session-end signals held back.
        self.assertEqual(sorted(programs), ["./usr/bin/yearcal", "./usr/libexec/yearcal/yearcal"])


if __name__ == "__main__":
    if not built_package():
        print("skipped: no yearcal_*.deb in %s; scripts/package builds one"
              % (PACKAGE_DIR or "YEARCAL_PACKAGE_DIR (not set)"))
        sys.exit(SKIPPED)
    unittest.main(verbosity=2)
