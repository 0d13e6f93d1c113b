# SPDX-License-Identifier: GPL-3.0-or-later
"""The test's side of atspi_client.py: starts it on an AccessibilityBus and asks it things.

The client is a child process with its own main loop, so it stays alive, and keeps its
cache, across everything the test does to the program in between.
"""

import json
import os
import select
import subprocess
import sys
import tempfile

from xsession import _die_with_parent, _end

CLIENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_client.py")


class ScreenReaderClient:
    """A running atspi_client.py; usable as a context manager."""

    def __init__(self, bus, timeout=10.0):
        self.timeout = timeout
        self._log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [sys.executable, "-B", CLIENT], env=bus.env(), stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=self._log, preexec_fn=_die_with_parent)
        try:
            self._answer()  # ready: listening for name changes
        except BaseException:
            self.stop()
            raise

    def ask(self, op, **request):
        """Sends one request; returns its answer, or raises with the client's error."""
        request["op"] = op
        self.proc.stdin.write((json.dumps(request) + "\n").encode())
        self.proc.stdin.flush()
        # A request that waits itself (with its own timeout) gets that long and more.
        answer = self._answer(op, self.timeout + request.get("timeout", 0))
        if not answer.get("ok"):
            raise RuntimeError("screen reader client, %s: %s" % (op, answer.get("error")))
        return answer

    def _answer(self, op="start", timeout=None):
        fd = self.proc.stdout.fileno()
        timeout = timeout or self.timeout
        if not select.select([fd], [], [], timeout)[0]:
            raise RuntimeError("screen reader client silent for %.0f s after %s: %s"
                               % (timeout, op, self.log()))
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("screen reader client ended: %s" % self.log())
        return json.loads(line)

    def log(self):
        """What the client printed on its standard error."""
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def stop(self):
        # End of input ends the client's main loop.
        try:
            self.proc.stdin.close()
            self.proc.wait(2.0)
        except (OSError, subprocess.TimeoutExpired):
            pass
        _end(self.proc)
        self.proc.stdout.close()
        self._log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
