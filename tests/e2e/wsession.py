"""Runs the real yearcal in a private Weston (the Wayland reference compositor).

Weston runs with its headless backend, or with its x11 backend inside a private Xvfb,
which gives it a seat that xdotool drives. Both use the pixman renderer; the desktop
shell is configured with a plain background, no panel and no animations, so that the
window is the only thing on the output besides the background. Weston is started in a
private runtime directory (XDG_RUNTIME_DIR) on a socket of its own, with its debug
protocol on, which weston-screenshooter needs to read the output back.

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


def weston_major():
    """The installed Weston's major version (10 in Debian 12, 14 in Debian 13)."""
    words = subprocess.run(["weston", "--version"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=30, check=False).stdout.decode(errors="replace").split()
    major = words[1].split(".")[0] if len(words) > 1 else ""
    return int(major) if major.isdigit() else 0


def backend_options(backend):
    """The options that pick `backend` ("headless" or "x11") and the pixman renderer."""
    text = _weston_help()
    module = "%s-backend.so" % backend
    options = ["--backend=" + (module if module in text else backend)]
    options.append("--renderer=pixman" if "--renderer" in text else "--use-pixman")
    return options


class Weston:
    """A private Weston; usable as a context manager.

    backend "headless" needs nothing; "x11" needs xserver (an xsession.XServer), in
    which Weston opens its output as a window and takes the X seat's input. modules
    are paths of Weston modules to load.
    """

    def __init__(self, backend="headless", scale=1, xserver=None, modules=(), timeout=20.0):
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
        if xserver is not None:
            env["DISPLAY"] = xserver.display
        command = ["weston", *backend_options(backend), "--socket=" + self.socket,
                   "--config=" + config, "--debug", "--log=" + self._log_path,
                   "--width=%d" % OUTPUT_WIDTH, "--height=%d" % OUTPUT_HEIGHT,
                   "--scale=%d" % scale] + ["--modules=" + ",".join(modules)] * bool(modules)
        self.proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=_die_with_parent)
        try:
            self._wait_until_up(timeout)
        except BaseException:
            self.stop()
            raise

    def _wait_until_up(self, timeout):
        # The socket takes clients once it exists; the shell has drawn its background
        # once a screenshot shows it.
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError("weston ended with %s: %s" % (self.proc.returncode, self.log()))
            if os.path.exists(os.path.join(self.runtime, self.socket)):
                try:
                    shot = self.screenshot()
                    if shot.pixel(0, 0) == BACKGROUND and shot.pixel(shot.width - 1, shot.height - 1) == BACKGROUND:
                        return
                except RuntimeError:
                    pass
            time.sleep(0.1)
        raise RuntimeError("weston did not start: " + self.log())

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
    """The program on Qt's wayland platform in a Weston, in a fresh HOME and working
    directory, with `date` pinned; display is an X display to name as well. extra_env as
    in xsession.Yearcal."""

    def __init__(self, weston, exe, date=None, locale="C.UTF-8", display=None, extra_env=None):
        self.weston = weston
        self._scratch = tempfile.TemporaryDirectory(prefix="yearcal-e2e-")
        scratch = self._scratch.name
        self.home = os.path.join(scratch, "home")
        self.workdir = os.path.join(scratch, "work")
        for d in (self.home, self.workdir):
            os.makedirs(d, mode=0o700)
        env = weston.env()
        # No QT_QPA_PLATFORM: Qt is to pick its wayland platform by itself, as in a
        # user's session, also where an X display is set as well (XWayland's).
        env.update({"HOME": self.home, "TZ": "UTC", "LANG": locale, "LC_ALL": locale})
        if display is not None:
            env["DISPLAY"] = display
        add_test_settings(env, date, extra_env)
        self._log = open(os.path.join(scratch, "output.log"), "w+b")
        self._printed = ""
        self.proc = subprocess.Popen([exe], cwd=self.workdir, env=env, stdin=subprocess.DEVNULL,
                                     stdout=self._log, stderr=self._log,
                                     preexec_fn=_die_with_parent)

    def stop(self):
        _end(self.proc)
        self.output()
        self._log.close()
        self._scratch.cleanup()

