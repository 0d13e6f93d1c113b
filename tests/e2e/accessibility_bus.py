# SPDX-License-Identifier: GPL-3.0-or-later
"""A private AT-SPI accessibility bus, as a desktop session runs it for screen readers.

A session bus of our own (dbus-daemon) carries at-spi-bus-launcher, which starts the
accessibility bus (a second dbus-daemon) at once; that bus starts at-spi2-registryd when
the first client asks for it. Programs and clients find the accessibility bus through the
session bus address in env(), and through the AT_SPI_BUS property the launcher puts on
the X root window when it is given a display.

Every process started here, and every process they start in turn, is ended by PID in
stop(); the two we start directly also die with the Python process (a parent death
signal), and the rest lose their bus when that happens and end on their own.
"""

import os
import select
import signal
import subprocess
import tempfile
import time

from xsession import _die_with_parent, _end

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def _children(pid):
    """PIDs of the processes whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue  # ended meanwhile
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def _descendants(pid):
    found, todo = [], [pid]
    while todo:
        kids = _children(todo.pop())
        found += kids
        todo += kids
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid, "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] != b"Z"
    except OSError:
        return False


def _end_pids(pids, grace=2.0):
    """Ends processes we started indirectly: SIGTERM, then SIGKILL after `grace` s."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            if alive(pid):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + grace
        while any(alive(p) for p in pids) and time.monotonic() < deadline:
            time.sleep(0.02)


class AccessibilityBus:
    """A private session bus with the AT-SPI bus launcher on it; a context manager."""

    def __init__(self, display=None, timeout=10.0):
        self.launcher = None
        self.accessibility_address = None
        # The launcher puts the accessibility bus's socket in the runtime directory.
        self._runtime = tempfile.TemporaryDirectory(prefix="yearcal-a11y-")
        self.session = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        try:
            self.address = self._read_address(timeout)
            env = dict(self.env(), XDG_RUNTIME_DIR=self._runtime.name, HOME=self._runtime.name)
            if display:
                env["DISPLAY"] = display
            self.launcher = subprocess.Popen(
                [LAUNCHER, "--launch-immediately"], env=env, stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=_die_with_parent)
            self._wait_for_accessibility_bus(timeout)
        except BaseException:
            self.stop()
            raise

    def _read_address(self, timeout):
        line, deadline = b"", time.monotonic() + timeout
        fd = self.session.stdout.fileno()
        while not line.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError("dbus-daemon did not start")
            chunk = os.read(fd, 256)
            if not chunk:
                raise RuntimeError("dbus-daemon ended at its start")
            line += chunk
        return line.decode().strip()

    def _wait_for_accessibility_bus(self, timeout):
        """Asks the launcher for the accessibility bus address until it answers."""
        deadline = time.monotonic() + timeout
        while True:
            done = self._call("--session", "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if done.returncode == 0 and done.stdout.strip():
                self.accessibility_address = done.stdout.decode().strip()
                return
            if self.launcher.poll() is not None:
                raise RuntimeError("at-spi-bus-launcher ended: %s" % done.stderr.decode())
            if time.monotonic() > deadline:
                raise RuntimeError("no accessibility bus within %.0f s: %s"
                                   % (timeout, done.stderr.decode().strip()))
            time.sleep(0.05)

    def _call(self, bus, destination, path, method, *args):
        return subprocess.run(
            ["dbus-send", bus, "--print-reply=literal", "--dest=" + destination, path, method]
            + list(args), env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            timeout=10, check=False)

    def _registry_pid(self):
        """The registry daemon's PID, asked of the accessibility bus that started it."""
        if not self.accessibility_address:
            return None
        done = self._call("--bus=" + self.accessibility_address, "org.freedesktop.DBus",
                          "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                          "string:org.a11y.atspi.Registry")
        words = done.stdout.split()
        return int(words[-1]) if done.returncode == 0 and words else None

    def pids(self):
        """Every process of the buses now running: to check that stop() ended them all."""
        found = [p.pid for p in (self.session, self.launcher) if p is not None and p.poll() is None]
        for pid in list(found):
            found += _descendants(pid)
        registry = self._registry_pid()
        return found + ([registry] if registry else [])

    def env(self):
        """What a program needs in its environment to find these buses."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address,
                "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

    def stop(self):
        # The registry (which the accessibility bus started, but does not hold as its
        # child), then the launcher's accessibility bus and the launcher, then the session
        # bus: each helper before its parent, so that the parent collects it.
        registry = self._registry_pid()
        if registry:
            _end_pids([registry])
        for proc in (self.launcher, self.session):
            if proc is None:
                continue
            if proc.poll() is None:
                _end_pids(list(reversed(_descendants(proc.pid))))
            _end(proc)
        self.session.stdout.close()
        self._runtime.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
