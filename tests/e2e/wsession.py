# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real yearcal in a private Weston (the Wayland reference compositor).

Weston runs with its headless backend and the pixman renderer; the desktop shell is
configured with a plain background, no panel and no animations, so that the window is
the only thing on the output besides the background. Weston is started in a private
runtime directory (XDG_RUNTIME_DIR) on a socket of its own, with its debug protocol on,
which weston-screenshooter needs to read the output back. The headless backend has no
seat: the tests that type and click run in sway (sway.py).

Weston's options changed between releases (Debian 12's Weston 10 takes
--backend=headless-backend.so --use-pixman, Debian 13's Weston 14 --backend=headless
--renderer=pixman): the installed Weston's own --help tells which it takes.

The program runs with a pinned date, as in xsession.Yearcal, on the platform Qt picks.
"""

import glob
import os
import shutil
import subprocess
import tempfile
import time

from xsession import Image, PrintedOutput, _die_with_parent, _end, add_test_settings

BACKGROUND = (0x20, 0x40, 0x60)  # the desktop shell's background, set below
OUTPUT_WIDTH, OUTPUT_HEIGHT = 1200, 800  # output size in logical pixels

SHELL_CONFIG = """[core]
idle-time=0
[shell]
background-color=0xff%02x%02x%02x
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
""" % BACKGROUND

_help_text = None


def _weston_help():
    global _help_text
    if _help_text is None:
        done = subprocess.run(["weston", "--help"], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=30, check=False)
        _help_text = done.stdout.decode(errors="replace")
    return _help_text


def headless_options():
    """The options that pick the headless backend and the pixman renderer."""
    text = _weston_help()
    options = ["--backend=" + ("headless-backend.so" if "headless-backend.so" in text else "headless")]
    options.append("--renderer=pixman" if "--renderer" in text else "--use-pixman")
    return options


def wait_until_up(compositor, name, is_up, timeout):
    """Polls `is_up()` for a compositor just started (its `proc`, its `log()`) until it
    holds; RuntimeError, with the compositor's log, where it ends or stays down."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if compositor.proc.poll() is not None:
            raise RuntimeError("%s ended with %s: %s" % (name, compositor.proc.returncode, compositor.log()))
        if is_up():
            return
        time.sleep(0.1)
    raise RuntimeError("%s did not start: %s" % (name, compositor.log()))


def spawn(command, env, user=None, **options):
    """Starts a client of a compositor; it dies with the tests. user: (uid, gid) to run
    it as, for a compositor that refuses to run as root (and whose clients then run as
    its user too), or None."""
    def prepare():
        if user is not None:
            os.setgroups([])
            os.setgid(user[1])
            os.setuid(user[0])
        _die_with_parent()  # after the change of user, which would clear it
    return subprocess.Popen(command, env=env, stdin=options.pop("stdin", subprocess.DEVNULL),
                            preexec_fn=prepare, **options)


class Weston:
    """A private headless Weston; usable as a context manager. modules are paths of
    Weston modules to load."""

    user = None  # the clients run as whoever runs the tests

    def __init__(self, scale=1, modules=(), timeout=30.0):
        self.scale = scale
        self.runtime = tempfile.mkdtemp(prefix="yearcal-weston-")
        os.chmod(self.runtime, 0o700)
        self.socket = "wayland-yearcal"
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as f:
            f.write(SHELL_CONFIG)
        self._log_path = os.path.join(self.runtime, "weston.log")
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime,
               "HOME": self.runtime}
        command = ["weston", *headless_options(), "--socket=" + self.socket,
                   "--config=" + config, "--debug", "--log=" + self._log_path,
                   "--width=%d" % OUTPUT_WIDTH, "--height=%d" % OUTPUT_HEIGHT,
                   "--scale=%d" % scale] + ["--modules=" + ",".join(modules)] * bool(modules)
        self.proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=_die_with_parent)
        try:
            wait_until_up(self, "weston", self._is_up, timeout)
        except BaseException:
            self.stop()
            raise

    def _is_up(self):
        # Up once its socket exists and its output can be read back. Whether the shell
        # has drawn its background yet does not matter: the tests wait for the window.
        if not os.path.exists(os.path.join(self.runtime, self.socket)):
            return False
        try:
            self.screenshot()
            return True
        except RuntimeError:
            return False

    def log(self):
        try:
            with open(self._log_path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def env(self):
        return {"WAYLAND_DISPLAY": self.socket, "XDG_RUNTIME_DIR": self.runtime,
                "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

    def screenshot(self):
        """The whole output as weston-screenshooter saves it (device pixels)."""
        folder = tempfile.mkdtemp(prefix="shot-", dir=self.runtime)
        try:
            done = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env(),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=20, check=False)
            pictures = glob.glob(os.path.join(folder, "*.png"))
            if done.returncode != 0 or len(pictures) != 1:
                raise RuntimeError("weston-screenshooter failed (%s): %s"
                                   % (done.returncode, done.stdout.decode(errors="replace")))
            return Image.from_file(pictures[0])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def stop(self):
        _end(self.proc)
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def window_rect(shot):
    """The bounding box (x, y, width, height) of everything not the background.

    A pointer sprite is far smaller than the window: rows and columns count only where
    more than 32 pixels differ from the background."""
    def spans(counts):
        marked = [i for i, n in enumerate(counts) if n > 32]
        return (marked[0], marked[-1] + 1) if marked else (0, 0)
    columns = [0] * shot.width
    rows = [0] * shot.height
    for y in range(shot.height):
        row = shot.data[y * shot.width * 3:(y + 1) * shot.width * 3]
        for x in range(shot.width):
            if row[3 * x:3 * x + 3] != bytes(BACKGROUND):
                columns[x] += 1
                rows[y] += 1
    left, right = spans(columns)
    top, bottom = spans(rows)
    return left, top, right - left, bottom - top


def crop(shot, left, top, width, height):
    stride = shot.width * 3
    data = b"".join(shot.data[(top + y) * stride + left * 3:(top + y) * stride + (left + width) * 3]
                    for y in range(height))
    return Image(width, height, data)


class WaylandYearcal(PrintedOutput):
    """The program on Qt's wayland platform in a compositor (a Weston or a sway), as the
    compositor's user, in a fresh HOME and working directory, with `date` pinned;
    display is an X display to name as well. extra_env as in xsession.Yearcal."""

    def __init__(self, compositor, exe, date=None, locale="C.UTF-8", display=None, extra_env=None):
        self.compositor = compositor
        self._scratch = tempfile.TemporaryDirectory(prefix="yearcal-e2e-")
        scratch = self._scratch.name
        self.home = os.path.join(scratch, "home")
        self.workdir = os.path.join(scratch, "work")
        for d in (self.home, self.workdir):
            os.makedirs(d, mode=0o700)
            if compositor.user is not None:
                os.chown(d, *compositor.user)
        env = compositor.env()
        # No QT_QPA_PLATFORM: Qt is to pick its wayland platform by itself, as in a
        # user's session, also where an X display is set as well (XWayland's).
        env.update({"HOME": self.home, "TZ": "UTC", "LANG": locale, "LC_ALL": locale})
        if display is not None:
            env["DISPLAY"] = display
        add_test_settings(env, date, extra_env)
        self._log = open(os.path.join(scratch, "output.log"), "w+b")
        self._printed = ""
        self.proc = spawn([exe], env, compositor.user, cwd=self.workdir, stdout=self._log,
                          stderr=self._log)

    def stop(self):
        _end(self.proc)
        self.output()
        self._log.close()
        self._scratch.cleanup()

