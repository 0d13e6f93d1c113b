# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the real yearcal in a private sway (a wlroots compositor) with a seat the tests
drive.

sway runs with wlroots' headless backend, the pixman renderer and no input devices, on
one output, with no XWayland; every window floats, as a dialog-sized window does in a
tiling session's floating mode, and focus does not follow the mouse. sway refuses to
run as root, so as root it runs as the unprivileged user `nobody`, and so do its
clients (the program, grim and swaymsg): Qt wants a runtime directory of its own user.

The seat is the tests' virtual_seat client (seat/virtual_seat.c): a virtual keyboard
and pointer that exist before the program connects and stay until the compositor ends.
Where things are comes from the compositor itself (swaymsg's tree and outputs), in
logical pixels; grim reads the output back in device pixels.
"""

import glob
import json
import os
import pwd
import select
import shutil
import subprocess
import tempfile

from wsession import spawn, wait_until_up
from xsession import Image, _end

# The output's mode, in device pixels: a whole number of logical pixels at each scale
# the tests use (1, 1.25, 1.5, 2). Elsewhere wlroots rounds the output's logical size,
# device and logical pixels are then not quite `scale` apart, and the compositor
# resamples every window, blending its lines.
OUTPUT_WIDTH, OUTPUT_HEIGHT = 1680, 1020

CONFIG = """output HEADLESS-1 mode %dx%d position 0 0 scale %s
xwayland disable
for_window [app_id=".*"] floating enable
focus_follows_mouse no
"""

VIRTUAL_SEAT = os.environ.get("YEARCAL_VIRTUAL_SEAT", "")


def _user():
    """(uid, gid) to run sway and its clients as: nobody's when the tests run as root."""
    if os.geteuid() != 0:
        return None
    nobody = pwd.getpwnam("nobody")
    return nobody.pw_uid, nobody.pw_gid


def _reachable_by_others(path):
    """Whether every folder on the way to `path` and `path` itself let anyone through."""
    path = os.path.realpath(path)
    while True:
        if not os.stat(path).st_mode & 0o001:
            return False
        parent = os.path.dirname(path)
        if parent == path:
            return True
        path = parent


def _scratch_base():
    """A folder for scratch folders that the unprivileged user can reach."""
    base = tempfile.gettempdir()
    return base if _reachable_by_others(base) else "/tmp"


class Sway:
    """A private headless sway at output scale `scale`, with a VirtualSeat as `seat`;
    usable as a context manager."""

    def __init__(self, scale=1, timeout=30.0):
        self.scale = scale
        self.user = _user()
        self.runtime = tempfile.mkdtemp(prefix="yearcal-sway-", dir=_scratch_base())
        os.chmod(self.runtime, 0o700)
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as f:
            f.write(CONFIG % (OUTPUT_WIDTH, OUTPUT_HEIGHT, scale))
        if self.user is not None:
            os.chown(self.runtime, *self.user)
        self._log = tempfile.TemporaryFile()
        self._env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.runtime,
                     "HOME": self.runtime}
        env = dict(self._env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.proc = spawn(["sway", "--config", config], env, self.user, stdout=self._log,
                          stderr=subprocess.STDOUT)
        self.seat = None
        try:
            wait_until_up(self, "sway", self._is_up, timeout)
            self.seat = VirtualSeat(self, timeout)
        except BaseException:
            self.stop()
            raise

    def _is_up(self):
        # Up once its IPC socket answers with the output active; its logical size is
        # the layout the seat's pointer moves in.
        ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
        wayland = [p for p in glob.glob(os.path.join(self.runtime, "wayland-*")) if not p.endswith(".lock")]
        if not ipc or not wayland:
            return False
        self._env.update({"SWAYSOCK": ipc[0], "WAYLAND_DISPLAY": os.path.basename(wayland[0])})
        try:
            outputs = [o for o in self.message("get_outputs") if o.get("active")]
        except RuntimeError:
            return False
        if not outputs:
            return False
        rect = outputs[0]["rect"]
        self.layout = rect["width"], rect["height"]
        return True

    def log(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def env(self):
        """A client's environment: the compositor's socket and runtime directory."""
        return dict(self._env)

    def run(self, *command, timeout=20):
        """Runs a client to its end; its standard output, or RuntimeError."""
        proc = spawn(list(command), self.env(), self.user, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
            raise RuntimeError("%s did not end within %d s" % (command[0], timeout))
        if proc.returncode != 0:
            raise RuntimeError("%s failed (%s): %s" % (" ".join(command), proc.returncode,
                                                        (err or out).decode(errors="replace")))
        return out

    def message(self, kind, *payload):
        """swaymsg's JSON answer to a message of `kind` (get_tree, command, ...)."""
        return json.loads(self.run("swaymsg", "--raw", "--type", kind, *payload))

    def command(self, text):
        """A sway command (as in its config); fails unless sway reports success."""
        replies = self.message("command", text)
        if not all(r.get("success") for r in replies):
            raise RuntimeError("sway command %r failed: %s" % (text, replies))

    def _window(self, pid):
        """The tree node of the window of process `pid` once it has a client area, and
        the client area's rectangle within the node's, or None."""
        def find(node):
            if node.get("pid") == pid:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = find(child)
                if found is not None:
                    return found
            return None
        node = find(self.message("get_tree"))
        if node is None or not node.get("window_rect"):
            return None
        inner = node["window_rect"]
        if not inner["width"] or not inner["height"]:
            return None
        return node, inner

    def client_area(self, pid):
        """The client area (x, y, width, height) of the window of process `pid`, in
        logical pixels of the layout, or None while it has none."""
        window = self._window(pid)
        if window is None:
            return None
        node, inner = window
        outer = node["rect"]
        return outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"]

    def place(self, pid, x, y):
        """Asks to move the (floating) window of process `pid` so that its client area
        starts at (x, y) of the layout; client_area tells when it is there. Its title
        bar and border stay around it."""
        node, inner = self._window(pid)
        # A floating window's position is its title bar's top, above the node's rect.
        title = node.get("deco_rect", {}).get("height", 0)
        self.command("[pid=%d] move position %d %d" % (pid, x - inner["x"], y - inner["y"] - title))

    def runnable(self, program, companions=()):
        """A path of `program` that the compositor's user can run: the program itself,
        or where it lies in a folder that user cannot reach (a build in root's home), a
        copy of it in the runtime folder, with each companion (a path relative to the
        program's folder that it starts in turn) beside it as in the original."""
        if self.user is None or _reachable_by_others(program):
            return program
        source = os.path.dirname(os.path.realpath(program))
        os.makedirs(os.path.join(self.runtime, "programs"), exist_ok=True)
        target = tempfile.mkdtemp(dir=os.path.join(self.runtime, "programs"))
        for relative in (os.path.basename(program), *companions):
            os.makedirs(os.path.dirname(os.path.join(target, relative)), exist_ok=True)
            shutil.copy2(os.path.join(source, relative), os.path.join(target, relative))
        for folder, _, _ in os.walk(os.path.join(self.runtime, "programs")):
            os.chown(folder, *self.user)
        return os.path.join(target, os.path.basename(program))

    def screenshot(self):
        """The whole output (device pixels)."""
        return Image.from_ppm(self.run("grim", "-t", "ppm", "-"))

    def stop(self):
        if self.seat is not None:
            self.seat.stop()
        _end(self.proc)
        self._log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class VirtualSeat:
    """The seat/virtual_seat client in a Sway: each call returns once the compositor has
    handled the input (the client's round trip). Points are logical layout pixels."""

    def __init__(self, sway, timeout):
        if not os.access(VIRTUAL_SEAT, os.X_OK):
            raise RuntimeError("set YEARCAL_VIRTUAL_SEAT to the virtual_seat program")
        self.sway = sway
        self.proc = spawn([sway.runnable(VIRTUAL_SEAT)], sway.env(), sway.user, stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self._expect("ready", timeout)

    def _expect(self, word, timeout=20.0):
        ready, _, _ = select.select([self.proc.stdout], [], [], timeout)
        line = self.proc.stdout.readline().decode(errors="replace").strip() if ready else ""
        if line != word:
            raise RuntimeError("virtual_seat: %r instead of %r" % (line or "no answer", word))

    def _do(self, line):
        self.proc.stdin.write(line.encode() + b"\n")
        self.proc.stdin.flush()
        self._expect("ok")

    def move(self, x, y):
        width, height = self.sway.layout
        self._do("move %d %d %d %d" % (x, y, width, height))

    def move_away(self):
        """The pointer to the output's top left corner, where its sprite covers no window
        (the compositor centres new floating windows)."""
        self.move(0, 0)

    def click(self, x, y):
        self.move(x, y)
        self._do("click")

    def type(self, text):
        self._do("type " + text)

    def key(self, name):
        self._do("key " + name)

    def stop(self):
        self.proc.stdin.close()
        _end(self.proc)
        self.proc.stdout.close()
