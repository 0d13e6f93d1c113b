# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the build into a scratch DESTDIR and checks what a desktop needs is there:
the program, its menu entry (valid, naming the program and the icon), its software
centre description (valid, launching that entry), its manual page and the icon in the
hicolor theme: at 32 x 32 mainicon.bmp with its magenta background transparent, and
every other size drawn from that one design.

Usage: python3 install_check.py BUILD_DIR SOURCE_DIR
"""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD_DIR, SOURCE_DIR = "", ""
PREFIX = "/usr"
METAINFO_ID = "example.yearcal.YearCalendar"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def rgba(path):
    """A picture's pixels as bytes R, G, B, A (through ImageMagick)."""
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          stdout=subprocess.PIPE, timeout=30).stdout


def png_size(path):
    """A PNG's width and height, from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is no PNG" % path)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def visible(pixels):
    """RGBA pixels with every clear one made the same, whatever colour it stores."""
    return b"".join(pixels[i:i + 4] if pixels[i + 3] else b"\0\0\0\0"
                    for i in range(0, len(pixels), 4))


def first_difference(seen, want, width):
    """Where two RGBA pictures first differ, in words."""
    if len(seen) != len(want):
        return "%d bytes, not %d" % (len(seen), len(want))
    for i in range(0, len(want), 4):
        if seen[i:i + 4] != want[i:i + 4]:
            return "pixel (%d, %d) is %s, not %s" % (i // 4 % width, i // 4 // width,
                                                    seen[i:i + 4].hex(), want[i:i + 4].hex())
    return "no difference"


def replicated(pixels, width, factor):
    """RGBA pixels with each one repeated factor times across and down."""
    rows = [pixels[y * width * 4:(y + 1) * width * 4] for y in range(len(pixels) // (width * 4))]
    out = bytearray()
    for row in rows:
        wide = b"".join(row[x:x + 4] * factor for x in range(0, len(row), 4))
        out += wide * factor
    return bytes(out)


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

    def icon(self, size):
        folder = "scalable" if size == "scalable" else "%dx%d" % (size, size)
        name = "yearcal.svg" if size == "scalable" else "yearcal.png"
        return os.path.join(self.root, "share", "icons", "hicolor", folder, "apps", name)

    def test_icon_sizes_a_desktop_asks_for(self):
        self.assertTrue(os.path.isfile(self.icon("scalable")))
        for size in (16, 24, 32, 48, 64, 128, 256):
            with self.subTest(size=size):
                self.assertEqual(png_size(self.icon(size)), (size, size))
                # The page stands on a clear background: the top corners show through.
                corners = rgba(self.icon(size))
                self.assertEqual((corners[3], corners[size * 4 - 1]), (0, 0))

    def test_larger_icons_repeat_each_pixel_of_the_design(self):
        design = rgba(self.icon(32))
        for factor in (2, 4, 8):
            with self.subTest(size=32 * factor):
                seen = visible(rgba(self.icon(32 * factor)))
                want = visible(replicated(design, 32, factor))
                self.assertTrue(seen == want, first_difference(seen, want, 32 * factor))

    def test_scalable_icon_is_the_design(self):
        if not shutil.which("rsvg-convert"):
            self.skipTest("rsvg-convert not found (Debian librsvg2-bin)")
        drawn = subprocess.run(["rsvg-convert", "-w", "32", "-h", "32", self.icon("scalable")],
                               check=True, stdout=subprocess.PIPE, timeout=30).stdout
        with tempfile.NamedTemporaryFile(suffix=".png") as f:
            f.write(drawn)
            f.flush()
            seen, want = visible(rgba(f.name)), visible(rgba(self.icon(32)))
            self.assertTrue(seen == want, first_difference(seen, want, 32))

    def test_software_centre_description(self):
        path = os.path.join(self.root, "share", "metainfo", METAINFO_ID + ".metainfo.xml")
        if shutil.which("appstreamcli"):
            # No network: the screenshot's address is a placeholder until there is a host.
            subprocess.run(["appstreamcli", "validate", "--no-net", path], check=True,
                           stdout=subprocess.DEVNULL, timeout=60)
        component = ET.parse(path).getroot()
        self.assertEqual(component.findtext("id"), METAINFO_ID)
        launchable = component.find("launchable")
        self.assertEqual(launchable.get("type"), "desktop-id")
        self.assertTrue(os.path.isfile(os.path.join(self.root, "share", "applications",
                                                    launchable.text)), launchable.text)
        self.assertEqual(component.findtext("provides/binary"), "yearcal")
        for tag in ("name", "summary"):
            languages = {e.get(XML_LANG) for e in component.findall(tag)}
            self.assertEqual(languages, {None, "ru"}, tag)
        languages = {p.get(XML_LANG) for p in component.findall("description/p")}
        self.assertEqual(languages, {None, "ru"})
        self.assertIsNotNone(component.find("content_rating"))
        self.assertTrue(component.findtext("project_license"))
        image = component.find("screenshots/screenshot/image")
        self.assertEqual((image.get("width"), image.get("height")), ("648", "456"))

    def test_manual_page(self):
        page = os.path.join(self.root, "share", "man", "man1", "yearcal.1")
        self.assertTrue(os.path.isfile(page))
        if not shutil.which("man"):
            self.skipTest("man not found (Debian man-db): page not formatted")
        done = subprocess.run(["man", "--warnings", "-l", page], env=dict(os.environ, MANWIDTH="80"),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60, check=True)
        self.assertEqual(done.stderr.decode(), "", "groff warnings")
        self.assertIn("OPTIONS", done.stdout.decode())


if __name__ == "__main__":
    BUILD_DIR, SOURCE_DIR = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
