# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the shipped yearcal in a hostile session: floods of session-end
signals at any moment, no session bus, Qt's scaling settings, a runaway font density,
a paste that would split a character, a clipboard owner that never answers, the
display going away and a stray drag message.

Usage: YEARCAL_EXE=build/yearcal python3 -B test_hostile.py [TestClass ...]
"""

import ctypes
import ctypes.util
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from test_yearcal import EXE, SOURCE_DIR, EndToEnd
from Xlib import X
from Xlib import display as xdisplay
from xsession import WINDOW_HEIGHT, WINDOW_LEFT, WINDOW_TOP, WINDOW_WIDTH, Image, XServer, Yearcal


def exit_code(proc, timeout):
    """The process's exit code, or None if it is still running after `timeout` s."""
    try:
        return proc.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


# What /proc names as the executable of a child between its fork and its exec.
INTERPRETER = os.path.realpath(sys.executable)


def holds_session_end(pid):
    """Whether the started program holds SIGTERM back or handles it: its launcher's first
    step. Before that (between the fork and the launcher's first instruction) the signal
    ends any process whatever it is, so a test of the program's start counts from here.
    True once the process has ended, so that its exit code is what is checked."""
    try:
        # The executable first: once it is no longer this interpreter (the fork before
        # exec), the mask and handlers read next only go from held to handled.
        if os.readlink("/proc/%d/exe" % pid) == INTERPRETER:
            return False
        with open("/proc/%d/status" % pid) as f:
            masks = dict(line.split(":", 1) for line in f if line.startswith(("SigBlk:", "SigCgt:")))
    except (OSError, ValueError):
        return True
    bit = 1 << (signal.SIGTERM - 1)
    return any(int(mask, 16) & bit for mask in masks.values())


def processes_with_home(home):
    """PIDs of the processes whose environment names `home` as HOME."""
    wanted = b"HOME=" + os.fsencode(home) + b"\0"
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/environ" % entry, "rb") as f:
                    if wanted in f.read() + b"\0":
                        found.append(int(entry))
            except OSError:
                pass
    return found


def peak_memory_kib(pid):
    """The process's peak resident size so far (VmHWM), in KiB."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for %d" % pid)


class SessionEndSignals(EndToEnd):
    """SIGTERM and SIGHUP end the run with exit code 0, however many and whenever."""

    BURST = 20000

    def test_burst_while_running(self):
        for signum, runs in ((signal.SIGTERM, 5), (signal.SIGHUP, 1)):
            for run in range(runs):
                with self.subTest(signal=signum.name, run=run), self.running():
                    # Until it is waited for, an ended program stays a zombie: its PID
                    # cannot be reused, and signals to it are simply dropped.
                    for _ in range(self.BURST):
                        os.kill(self.app.proc.pid, signum)
                    self.assertEqual(exit_code(self.app.proc, 5), 0, self._output())
                    self.assertEqual(self.app.output(), "")

    def test_signal_early_in_start_up(self):
        # From the program's first milliseconds to a built window; a single signal and a
        # flood that lasts through the whole start. The delays count from the launcher's
        # first step: on a loaded machine the fork and exec alone can take longer than 5 ms.
        for delay in (0.005, 0.02, 0.06, 0.15, 0.4):
            for flood in (False, True):
                with self.subTest(delay=delay, flood=flood), XServer() as server:
                    self.app = Yearcal(server, EXE, wait=False)
                    try:
                        pid = self.app.proc.pid
                        deadline = time.monotonic() + 10
                        while not holds_session_end(pid):
                            self.assertLess(time.monotonic(), deadline, "the launcher never started")
                            time.sleep(0.0002)
                        time.sleep(delay)
                        os.kill(pid, signal.SIGTERM)
                        until = time.monotonic() + (1.0 if flood else 0)
                        while time.monotonic() < until and self.app.proc.poll() is None:
                            os.kill(pid, signal.SIGTERM)
                        self.assertEqual(exit_code(self.app.proc, 5), 0, self._output())
                        self.assertEqual(self.app.output(), "")
                    finally:
                        self.app.stop()


class NoSessionBus(EndToEnd):
    """Without a session bus nothing is started and nothing is written; an existing bus
    is still used."""

    def test_nothing_started_nothing_written(self):
        # Without a runtime directory, one would be made in the temporary directory.
        temp = tempfile.TemporaryDirectory(prefix="yearcal-tmp-")
        self.addCleanup(temp.cleanup)
        no_bus = {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": None, "TMPDIR": temp.name}
        with self.running(extra_env=no_bus):
            home = self.app.home
            self.assertEqual(self.app.close(), 0, self._output())
            # Checked while the X server still runs: a bus started for the display
            # lives as long as the display does.
            self.assertEqual(processes_with_home(home), [], "processes left running")
            self.assertEqual(sorted(os.listdir(home)), [], "files written in HOME")
            self.assertEqual(sorted(os.listdir(temp.name)), [], "files written in TMPDIR")
            self.assertEqual(self.app.output(), "", "the program printed something")

    def test_existing_bus_is_used(self):
        scratch = tempfile.TemporaryDirectory(prefix="yearcal-bus-")
        self.addCleanup(scratch.cleanup)
        socket = os.path.join(scratch.name, "bus")
        address = "unix:path=" + socket
        cases = [
            ("address given", {"DBUS_SESSION_BUS_ADDRESS": address}),
            ("user bus in the runtime directory",
             {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": scratch.name}),
        ]
        for name, env in cases:
            with self.subTest(name):
                bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                        "--address=" + address, "--print-address"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                try:
                    bus.stdout.readline()  # the bus takes clients once it has said where
                    with self.running(extra_env=env):
                        self.assertIn(self.app.proc.pid, bus_client_pids(address))
                        self.assertEqual(self.app.close(), 0, self._output())
                finally:
                    bus.terminate()
                    bus.wait(5)
                    bus.stdout.close()


def bus_client_pids(address):
    """The PIDs of the clients connected to the bus at `address`."""
    def call(method, *args):
        # --session rather than --address: only the former says Hello to the bus.
        done = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus." + method] + list(args),
                              env={"DBUS_SESSION_BUS_ADDRESS": address},
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        return done.stdout.decode() if done.returncode == 0 else None
    names = [n for n in call("ListNames").split() if n.startswith(":")]
    pids = set()
    for name in names:
        # A name gone in between (such as dbus-send's own) has no process any more.
        reply = call("GetConnectionUnixProcessID", "string:" + name)
        if reply:
            pids.add(int(reply.split()[-1]))
    return pids


class QtScaling(EndToEnd):
    """Qt's scaling settings leave the window's pixels as they are."""

    CASES = [
        {"QT_SCALE_FACTOR": "2"},
        {"QT_SCREEN_SCALE_FACTORS": "2"},
        {"QT_AUTO_SCREEN_SCALE_FACTOR": "1", "QT_SCALE_FACTOR": "1.5",
         "QT_SCALE_FACTOR_ROUNDING_POLICY": "PassThrough"},
        {"QT_ENABLE_HIGHDPI_SCALING": "1", "QT_USE_PHYSICAL_DPI": "1",
         "QT_WIDGETS_HIGHDPI_DOWNSCALE": "1", "QT_SCREEN_SCALE_FACTORS": "1.75"},
    ]

    def test_window_is_as_without_them(self):
        committed = Image.from_file(os.path.join(SOURCE_DIR, "docs", "screenshot.png"))
        for env in self.CASES:
            # The picture is taken in the locale that scripts/screenshot uses.
            with self.subTest(env), self.running(extra_env=env, locale="ru_RU.UTF-8"):
                self.expect(2025, 15)
                self.assertEqual(window_geometry(self.server, self.app.window),
                                 (WINDOW_LEFT, WINDOW_TOP, WINDOW_WIDTH, WINDOW_HEIGHT))
                now = self.server.grab_steady()
                self.assertTrue(now.data == committed.data,
                                "the window does not look like docs/screenshot.png")
                self.assertEqual(self.app.close(), 0, self._output())


def window_geometry(server, window):
    """Left, top, width and height of a window on the screen, from xwininfo."""
    text = server.run("xwininfo", "-id", str(window)).decode()
    values = {}
    for line in text.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                          "Width", "Height"))


class FontDensity(EndToEnd):
    """A runaway font density neither exhausts memory nor makes the window deaf."""

    def test_huge_font_dpi(self):
        with XServer() as server:
            self.app = Yearcal(server, EXE, extra_env={"QT_FONT_DPI": "100000"})
            try:
                time.sleep(3)
                self.assertLess(peak_memory_kib(self.app.proc.pid), 200 * 1024)
                self.assertEqual(window_geometry(server, self.app.window),
                                 (WINDOW_LEFT, WINDOW_TOP, WINDOW_WIDTH, WINDOW_HEIGHT))
                self.assertEqual(self.app.close(), 0, self._output())
            finally:
                self.app.stop()


class Paste(EndToEnd):
    """A paste cut at the year field's four characters never splits a character."""

    def test_emoji_that_does_not_fit(self):
        with self.running():
            clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                         env=self.server.env(), stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                clipboard.stdin.write("123\U0001F600".encode())
                clipboard.stdin.close()
                self.wait_for_clipboard()
                # The year's text is selected at start: the paste replaces it.
                self.app.key("ctrl+v")
                self.expect(123, [15] * 12, "after the paste")
            finally:
                clipboard.terminate()
                clipboard.wait(5)

    def wait_for_clipboard(self):
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                                  env=self.server.env(), stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, timeout=5)
            if done.returncode == 0 and done.stdout:
                return
            time.sleep(0.05)
        self.fail("xclip did not take the clipboard")


class SilentClipboardOwner:
    """A clipboard owner that never answers: an X client that takes CLIPBOARD and only
    counts the requests for its contents (as a hung program would take them)."""

    def __init__(self, server):
        self.wire = xdisplay.Display(server.display)
        self.window = self.wire.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.window.set_selection_owner(self.wire.intern_atom("CLIPBOARD"), X.CurrentTime)
        self.wire.sync()
        self.requests = 0

    def count(self):
        """The requests received so far."""
        while self.wire.pending_events():
            if self.wire.next_event().type == X.SelectionRequest:
                self.requests += 1
        return self.requests

    def wait_for_request(self, timeout=20.0):
        deadline = time.monotonic() + timeout
        while self.count() == 0:
            if time.monotonic() > deadline:
                raise AssertionError("no request for the clipboard within %.0f s" % timeout)
            time.sleep(0.05)

    def close(self):
        self.wire.close()


class SilentClipboard(EndToEnd):
    """A paste from an owner that never answers asks it once, and only where the field
    can take a character; a close request meanwhile is handled once the paste is over."""

    def test_no_room_no_request(self):
        with self.running():
            owner = SilentClipboardOwner(self.server)
            try:
                # The caret at the end of the four digits, none selected: no room. The Up
                # after the paste shows once the paste has been handled.
                self.app.key("End", "ctrl+v", "Up")
                self.expect(2026, [15] * 12, "after the paste and Up")
                self.assertEqual(owner.count(), 0, "the clipboard was read with no room")
            finally:
                owner.close()

    def test_one_request_then_the_end(self):
        ends = [("close request", lambda app: app.close(timeout=60)),
                ("SIGTERM", lambda app: (app.proc.send_signal(signal.SIGTERM), exit_code(app.proc, 60))[1])]
        for name, end in ends:
            with self.subTest(name), self.running():
                owner = SilentClipboardOwner(self.server)
                try:
                    self.app.key("End", "BackSpace")
                    self.expect(202, [15] * 12, "after a digit less")
                    self.app.key("ctrl+v")
                    owner.wait_for_request()
                    # The end waits behind the paste, and comes once it is over.
                    self.assertEqual(end(self.app), 0, self._output())
                    self.assertEqual(owner.count(), 1, "requests for the clipboard in one paste")
                    self.assertEqual(self.app.output(), "", "the program printed something")
                finally:
                    owner.close()


class UnusablePlatform(unittest.TestCase):
    """A platform the program cannot show its window on ends the run as a start-up
    failure: exit code 1 and the start-up message, never an abort."""

    CASES = [
        # what, the environment's changes
        ("no X display", {"QT_QPA_PLATFORM": None, "WAYLAND_DISPLAY": None, "DISPLAY": ":9876"}),
        ("no compositor", {"QT_QPA_PLATFORM": "wayland", "DISPLAY": None,
                           "WAYLAND_DISPLAY": "yearcal-test-no-such-socket"}),
        # It starts without a screen; Qt would abort when the window is made.
        ("no framebuffer", {"QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent/fb0", "DISPLAY": None,
                            "WAYLAND_DISPLAY": None}),
    ]
    MESSAGE = re.compile(r"Exception EOSError in module yearcal at [0-9A-F]{8}\.\r\n"
                         r"A call to an OS function failed\.\r\n")

    def test_start_up_failure(self):
        for what, changes in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory(prefix="yearcal-e2e-") as home:
                env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LANG": "C.UTF-8",
                       "XDG_RUNTIME_DIR": home}
                env.update({k: v for k, v in changes.items() if v is not None})
                done = subprocess.run([EXE], env=env, cwd=home, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
                err = done.stderr.decode(errors="replace")
                self.assertEqual(done.returncode, 1, err)
                self.assertRegex(err, self.MESSAGE)


class DisplayLoss(EndToEnd):
    """The display going away (log-off ends the X server; xkill) ends the run with 0."""

    def test_display_goes_away(self):
        ways = [
            ("X server ends", lambda server, app: server.proc.terminate()),
            ("xkill", lambda server, app: server.run("xkill", "-id", str(app.window))),
        ]
        for name, end in ways:
            with self.subTest(name), XServer() as server:
                self.app = Yearcal(server, EXE)
                try:
                    end(server, self.app)
                    self.assertEqual(exit_code(self.app.proc, 5), 0, self._output())
                    self.assertEqual(self.app.output(), "")
                finally:
                    self.app.stop()


class StrayDrag(EndToEnd):
    """A drag message from another client, naming the program's own window as the drag
    source, leaves the window taking input and the close request."""

    def test_window_still_listens(self):
        with self.running():
            send_xdnd_enter(self.server.display, self.app.window, source=self.app.window)
            self.app.key("Up")
            self.expect(2026, 15, "after Up")
            self.assertEqual(self.app.close(), 0, self._output())


def send_xdnd_enter(display, window, source):
    """Sends an XdndEnter client message (protocol version 5, one type: text) to window,
    from a connection of its own, as another client would."""
    xcb = ctypes.CDLL(ctypes.util.find_library("xcb"))
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_intern_atom.restype = ctypes.c_uint32  # the cookie: one sequence number
    xcb.xcb_intern_atom.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint16,
                                    ctypes.c_char_p]
    xcb.xcb_intern_atom_reply.restype = ctypes.c_void_p
    xcb.xcb_intern_atom_reply.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_void_p]
    xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32,
                                   ctypes.c_uint32, ctypes.c_char_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]

    conn = xcb.xcb_connect(display.encode(), None)
    if xcb.xcb_connection_has_error(conn):
        xcb.xcb_disconnect(conn)
        raise RuntimeError("no connection to " + display)

    def atom(name):
        # Also a round trip: what was sent before has reached the server.
        reply = xcb.xcb_intern_atom_reply(conn, xcb.xcb_intern_atom(conn, 0, len(name),
                                                                     name.encode()), None)
        value = struct.unpack_from("<I", ctypes.string_at(reply, 12), 8)[0]
        libc.free(reply)
        return value

    try:
        enter, text = atom("XdndEnter"), atom("text/plain")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, enter, source, 5 << 24, text, 0, 0)
        xcb.xcb_send_event(conn, 0, window, 0, event)
        atom("PRIMARY")
    finally:
        xcb.xcb_disconnect(conn)


if __name__ == "__main__":
    if not os.path.isfile(EXE):
        sys.exit("set YEARCAL_EXE to the yearcal executable")
    unittest.main(verbosity=2)
