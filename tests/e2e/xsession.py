# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real yearcal in a private X server and talks to it as a person would.

Xvfb is started on a free display (it reports the number itself through -displayfd),
at 96 dpi and large enough for the window, which opens at 689,341. There is no window
manager, so the window's client area is exactly its stored 648 x 456 at that place.
The program runs with a pinned date through libfaketime, loaded directly (rather than
through the faketime wrapper, which forks) so that the process we hold is the program
itself and its exit code reaches us unchanged. The monotonic clock stays real, since
Qt's timers run on it.

Every process started here dies with the Python process that started it (a parent
death signal) and is also ended by PID in close()/stop(), so nothing outlives a test.

Pixels are read and the window is asked to close through an X connection of our own
(python3-xlib): its GetImage reads the screen many times a second, where ImageMagick's
import takes about half a second a picture on a busy machine, and its ClientMessage does
what a window manager's close button does, which Debian 12's xdotool cannot (it can only
destroy a window or kill its client).
"""

import ctypes
import glob
import os
import select
import signal
import struct
import subprocess
import tempfile
import time
import zlib

from Xlib import X
from Xlib import display as xdisplay
from Xlib import error as xerror
from Xlib.protocol import event as xevent

WINDOW_LEFT, WINDOW_TOP = 689, 341
WINDOW_WIDTH, WINDOW_HEIGHT = 648, 456
SCREEN = "1600x1000x24"

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Runs in the child between fork and exec.
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def _end(proc, grace=2.0):
    """Ends a child by its PID: politely, then for sure. Returns its exit code."""
    if proc.poll() is None:
        proc.terminate()
        try:
            return proc.wait(grace)
        except subprocess.TimeoutExpired:
            proc.kill()
    return proc.wait()


def _read_rgb(connection, left, top, width, height):
    """The root window's pixels in a rectangle, as packed RGB bytes."""
    reply = connection.screen().root.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
    setup = connection.display.info  # the server's connection set-up data
    bits = {f.depth: f.bits_per_pixel for f in setup.pixmap_formats}
    if reply.depth != 24 or bits.get(24) != 32 or setup.image_byte_order != X.LSBFirst:
        raise RuntimeError("unexpected screen format: depth %d" % reply.depth)
    # Each pixel is B, G, R, unused; rows of 32-bit pixels need no padding.
    data = reply.data
    rgb = bytearray(width * height * 3)
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return bytes(rgb)


def _ask_to_close(connection, window):
    """Sends WM_DELETE_WINDOW to a window, as a window manager's close button does."""
    target = connection.create_resource_object("window", window)
    message = xevent.ClientMessage(
        window=target, client_type=connection.intern_atom("WM_PROTOCOLS"),
        data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    failed = xerror.CatchError()
    target.send_event(message, onerror=failed)
    connection.sync()  # a round trip: the server has handled the request
    if failed.get_error() is not None:
        raise RuntimeError("cannot close window %#x: %s" % (window, failed.get_error()))


def libfaketime():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if not found:
        raise RuntimeError("libfaketime not found (Debian package faketime)")
    return found[0]


class Image:
    """An RGB picture as read from a binary PPM."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def changed_pixels(self, other):
        return [(x, y) for y in range(self.height) for x in range(self.width)
                if self.pixel(x, y) != other.pixel(x, y)]

    def blending_in(self, points):
        """How many of the points have the colour of a pixel left or right of them."""
        return sum(1 for x, y in points
                   if any(0 <= x + dx < self.width and self.pixel(x + dx, y) == self.pixel(x, y)
                          for dx in (-1, 1)))

    def png(self):
        """The picture as an 8-bit RGB PNG, without metadata."""
        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body)))
        stride = self.width * 3
        raw = b"".join(b"\0" + self.data[y * stride:(y + 1) * stride] for y in range(self.height))
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    @classmethod
    def from_file(cls, path):
        """Any picture file ImageMagick reads (a PNG, say)."""
        done = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=30, check=False)
        if done.returncode != 0:
            raise RuntimeError("cannot read %s: %s" % (path, done.stderr.decode().strip()))
        return cls.from_ppm(done.stdout)

    @classmethod
    def from_ppm(cls, blob):
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maximum, with comments between
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos)
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos + 1:pos + 1 + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("PPM cut short")
        return cls(width, height, data)


class XServer:
    """A private Xvfb; usable as a context manager."""

    def __init__(self, screen=SCREEN, timeout=10.0):
        self._log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                 "-dpi", "96", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=self._log, stderr=self._log, preexec_fn=_die_with_parent)
        finally:
            os.close(write_end)
        self._wire = None
        try:
            self.number = self._read_display(read_end, timeout)
            self.display = ":" + self.number
            # Our own connection, made before the program's, proves the server takes
            # clients, and being held it keeps the server from resetting in between.
            self.wire()
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_end)

    def _read_display(self, fd, timeout):
        # Xvfb writes the number once it accepts connections.
        text, deadline = b"", time.monotonic() + timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError("Xvfb did not start: " + self.log())
            chunk = os.read(fd, 64)
            if not chunk:
                raise RuntimeError("Xvfb ended: " + self.log())
            text += chunk
        return text.decode().strip()

    def wire(self):
        """Our own connection to the server (an Xlib Display), made on first use."""
        if self._wire is None:
            self._wire = xdisplay.Display(self.display)
        return self._wire

    def log(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def env(self):
        return {"DISPLAY": self.display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

    def run(self, *args, timeout=10.0):
        """Runs an X client (xdotool) against this server; returns its stdout."""
        done = subprocess.run(args, env=self.env(), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=timeout, check=False)
        if done.returncode != 0:
            raise RuntimeError("%s failed: %s" % (" ".join(args), done.stderr.decode().strip()))
        return done.stdout

    def grab(self, left=WINDOW_LEFT, top=WINDOW_TOP, width=WINDOW_WIDTH, height=WINDOW_HEIGHT):
        """The screen's pixels in the given rectangle (by default the window)."""
        return Image(width, height, _read_rgb(self.wire(), left, top, width, height))

    def grab_steady(self, settle=3.0):
        """The window without its blinking text caret, so that pictures repeat.

        Frames are taken until two differ (the caret turned on or off) or `settle`
        seconds pass. Of two that differ, the one kept is where the changed pixels match
        their neighbours, as the background behind a caret does.
        """
        first = self.grab()
        deadline = time.monotonic() + settle
        while time.monotonic() < deadline:
            time.sleep(0.1)
            frame = self.grab()
            if frame.data != first.data:
                return without_caret(first, frame, first.changed_pixels(frame))
        return first

    def stop(self):
        if self._wire is not None:
            try:
                self._wire.close()
            except xerror.ConnectionClosedError:
                pass  # the server has ended already (a test may end it)
        _end(self.proc)
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def without_caret(a, b, changed):
    """Of two pictures that differ at `changed` by a blinking text caret, the one without
    it: where the changed pixels match their neighbours, as the background behind a
    caret does."""
    return max(a, b, key=lambda image: image.blending_in(changed))


def add_test_settings(env, date, extra_env):
    """Adds a case's settings to a program's environment: today faked as `date`
    ("2025-03-15") where given, then `extra_env` (None removes a variable)."""
    if date is not None:
        # "@" starts the faked clock at noon of that day and lets it run. File times
        # stay real: shifted ones make fontconfig take its caches for stale, rescan
        # every font (seconds) and rewrite the caches (in HOME, or /var/cache as root).
        env.update({"LD_PRELOAD": libfaketime(),
                    "FAKETIME": "@%s 12:00:00" % date,
                    "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                    "NO_FAKE_STAT": "1"})
    for name, value in (extra_env or {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value


class PrintedOutput:
    """What a started program printed to its log file `_log`, kept after it stops."""

    def output(self):
        if not self._log.closed:
            self._log.flush()
            self._log.seek(0)
            self._printed = self._log.read().decode(errors="replace")
        return self._printed


class Yearcal(PrintedOutput):
    """The program running in an XServer, in a fresh HOME and working directory.

    extra_env changes the program's environment (None removes a variable); with wait
    False the constructor returns at once instead of waiting for the window.
    """

    def __init__(self, server, exe, date=None, home=None, workdir=None, locale="C.UTF-8",
                 timeout=10.0, extra_env=None, wait=True):
        self.server = server
        self._scratch = tempfile.TemporaryDirectory(prefix="yearcal-e2e-")
        scratch = self._scratch.name
        self.home = home or os.path.join(scratch, "home")
        self.workdir = workdir or os.path.join(scratch, "work")
        runtime = os.path.join(scratch, "runtime")
        for d in (self.home, self.workdir, runtime):
            os.makedirs(d, mode=0o700, exist_ok=True)
        env = server.env()
        env.update({"HOME": self.home, "XDG_RUNTIME_DIR": runtime, "TZ": "UTC",
                    "LANG": locale, "LC_ALL": locale})
        add_test_settings(env, date, extra_env)
        self._log = open(os.path.join(scratch, "output.log"), "w+b")
        self._printed = ""
        self.window = None
        self.proc = subprocess.Popen([exe], cwd=self.workdir, env=env,
                                     stdin=subprocess.DEVNULL, stdout=self._log,
                                     stderr=self._log, preexec_fn=_die_with_parent)
        if not wait:
            return
        try:
            self.window = self._wait_for_window(timeout)
        except BaseException:
            self.stop()
            raise

    def _wait_for_window(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            if self.proc.poll() is not None:
                raise RuntimeError("yearcal ended with %s before showing its window: %s"
                                   "\nXvfb %s: %s" % (self.proc.returncode, self.output(),
                                                       self.server.display, self.server.log()))
            found = self.windows()
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise RuntimeError("no yearcal window within %.0f s" % timeout)
            time.sleep(0.05)

    def windows(self):
        """The program's visible top-level windows (the main window, any message box)."""
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                               str(self.proc.pid)], env=self.server.env(),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
        return [int(w) for w in done.stdout.split()]


    # Input, in window coordinates. Keys go to the focused window: Xvfb's focus follows
    # the pointer, so the pointer is first put on an empty spot of the window.
    def _pointer_home(self):
        return ["mousemove", str(WINDOW_LEFT + 620), str(WINDOW_TOP + 440)]

    def key(self, *keys):
        self.server.run("xdotool", *self._pointer_home(), "key", "--delay", "20", *keys)

    def type(self, text):
        self.server.run("xdotool", *self._pointer_home(), "type", "--delay", "20", text)

    def click(self, x, y):
        self.server.run("xdotool", "mousemove", str(WINDOW_LEFT + x), str(WINDOW_TOP + y),
                        "click", "1")

    def hold(self, x, y, seconds):
        """Presses the left button at (x, y), keeps it down, and releases it there."""
        self.server.run("xdotool", "mousemove", str(WINDOW_LEFT + x), str(WINDOW_TOP + y),
                        "mousedown", "1", "sleep", "%.3f" % seconds, "mouseup", "1",
                        timeout=seconds + 10)

    def close(self, timeout=10.0):
        """Closes the window as a window manager's close button does; returns the exit code."""
        _ask_to_close(self.server.wire(), self.window)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            _end(self.proc)
            raise RuntimeError("yearcal did not end within %.0f s of closing" % timeout)

    def stop(self):
        _end(self.proc)
        self.output()
        self._log.close()
        self._scratch.cleanup()
