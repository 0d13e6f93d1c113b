"""Installs the build into a scratch DESTDIR and checks what a desktop needs is there:
the program, its menu entry (valid, naming the program and the icon) and the icon in
the hicolor theme, which must be mainicon.bmp with its magenta background transparent.

Usage: python3 install_check.py BUILD_DIR SOURCE_DIR
"""

import configparser
import os
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR, SOURCE_DIR = "", ""
PREFIX = "/usr"


def rgba(path):
    """A picture's pixels as bytes R, G, B, A (through ImageMagick)."""
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          stdout=subprocess.PIPE, timeout=30).stdout


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._dest = tempfile.TemporaryDirectory(prefix="yearcal-install-")
        cls.root = cls._dest.name + PREFIX
        env = dict(os.environ, DESTDIR=cls._dest.name)
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", PREFIX], env=env,
                       check=True, stdout=subprocess.DEVNULL, timeout=60)

    @classmethod
    def tearDownClass(cls):
        cls._dest.cleanup()

    def test_program(self):
        # The command, and the program it starts.
        for path in (("bin", "yearcal"), ("libexec", "yearcal", "yearcal")):
            program = os.path.join(self.root, *path)
            self.assertTrue(os.path.isfile(program) and os.access(program, os.X_OK), program)

    def test_menu_entry(self):
        entry = os.path.join(self.root, "share", "applications", "yearcal.desktop")
        subprocess.run(["desktop-file-validate", entry], check=True, timeout=30)
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(entry, encoding="utf-8")
        fields = parser["Desktop Entry"]
        self.assertEqual((fields["Type"], fields["Exec"], fields["Icon"], fields["Terminal"]),
                         ("Application", "yearcal", "yearcal", "false"))
        self.assertEqual(fields["Categories"], "Office;Calendar;")
        self.assertTrue(fields["Name"] and fields["Comment"])

    def test_icon_is_the_program_icon_without_its_background(self):
        icon = os.path.join(self.root, "share", "icons", "hicolor", "32x32", "apps", "yearcal.png")
        with open(icon, "rb") as f:
            head = f.read(26)
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")),
                         (32, 32))
        want = rgba(os.path.join(SOURCE_DIR, "resources", "mainicon.bmp"))
        seen = rgba(icon)
        self.assertEqual(len(seen), len(want))
        for i in range(0, len(want), 4):
            magenta = want[i:i + 3] == b"\xff\x00\xff"
            if magenta:
                self.assertEqual(seen[i + 3], 0, "pixel %d should be transparent" % (i // 4))
            else:
                self.assertEqual(seen[i:i + 4], want[i:i + 3] + b"\xff",
                                 "pixel %d differs from mainicon.bmp" % (i // 4))


if __name__ == "__main__":
    BUILD_DIR, SOURCE_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
