# SPDX-License-Identifier: GPL-3.0-or-later
"""A long-running AT-SPI client, as a screen reader is one: run as a child process on a
private accessibility bus (accessibility_bus.py), driven by JSON lines on stdin, answering
with one JSON line each on stdout.

Like Orca it listens for name changes and lets libatspi cache what it reads: a name read
once is answered from the cache until a property-change event for it arrives. It keeps
the objects it has read (as a reader holds the object it last spoke), so a later read of
the same cell is a read of the same object, cache and all.

Requests ({"op": ..., ...}):
  app      name                 wait until the application named `name` is on the bus
  cell     table, row, column   the name and states of a cell of the table named `table`
  sync                          a round trip to the application, then every event that
                                arrived before its answer is handled; answers how many
                                name changes were heard so far
  tree                          the application's objects as nested {"role", "name",
                                "states", "children"}
  selection table               the selected children that the table named `table` tells
                                through its Selection interface, as {"names": [...]},
                                or {"names": null} where it has none
  events                        the events heard since the last such request, as
                                {"type", "role", "name", "detail"}: text changes, caret
                                moves, value changes and focus changes (these also with
                                the object's "states" and its "parent" [role, name])
  tally                         every event heard from the application since the last
                                such request (all kinds, as a reader that listens to
                                everything gets them), as {"counts": {type: n}}
  call     target, interface, method, args
                                one call, as any client may make it, on the table named
                                `target` or on the year field ("field"): `method` of its
                                pyatspi `interface` (Table, Text, Component, Value; a
                                method "set_currentValue" sets Value's value); answers
                                {"result": text} or {"refused": text} for an error reply
Answers: {"ok": true, ...} or {"ok": false, "error": text}.
"""

import json
import os
import sys
import time
import traceback

import pyatspi
from gi.repository import GLib


class Client:
    def __init__(self):
        self.app = None
        self.tables = {}
        self.cells = {}
        self.name_events = 0
        pyatspi.Registry.registerEventListener(self.on_name_change,
                                               "object:property-change:accessible-name")
        self.heard = []
        self.tallied = {}
        pyatspi.Registry.registerEventListener(self.on_any, "object", "window", "focus")
        pyatspi.Registry.registerEventListener(
            self.on_event, "object:text-changed", "object:text-caret-moved",
            "object:property-change:accessible-value", "object:state-changed:focused", "focus:")

    def on_name_change(self, event):
        self.name_events += 1

    def on_any(self, event):
        kind = event.type
        self.tallied[kind] = self.tallied.get(kind, 0) + 1

    def op_tally(self):
        tallied, self.tallied = self.tallied, {}
        return {"counts": tallied}

    def on_event(self, event):
        source = event.source
        heard = {"type": event.type, "detail": [event.detail1, event.detail2],
                 "role": source.getRoleName() if source else "",
                 "name": source.name if source else ""}
        if source and event.type.startswith(("focus:", "object:state-changed:focused")):
            # What a reader presents with a new focus: the states, and the context the
            # object is in (its parent, as a table holds its cells).
            parent = source.parent
            heard["states"] = sorted(pyatspi.stateToString(s) for s in source.getState().getStates())
            heard["parent"] = [parent.getRoleName(), parent.name] if parent else None
        self.heard.append(heard)

    def op_selection(self, table):
        obj = self.table(table)
        if "Selection" not in pyatspi.listInterfaces(obj):
            return {"names": None}
        selection = obj.querySelection()
        return {"names": [selection.getSelectedChild(i).name for i in range(selection.nSelectedChildren)]}

    def op_events(self):
        heard, self.heard = self.heard, []
        return {"events": heard}

    # Requests --------------------------------------------------------------------
    def op_app(self, name, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == name:
                    self.app = app
                    return {}
            if time.monotonic() > deadline:
                raise RuntimeError("no application %r on the bus" % name)
            time.sleep(0.1)

    def op_cell(self, table, row, column):
        key = (table, row, column)
        if key not in self.cells:
            self.cells[key] = self.table(table).queryTable().getAccessibleAt(row, column)
        cell = self.cells[key]
        return {"name": cell.name, "name_events": self.name_events,
                "states": sorted(pyatspi.stateToString(s) for s in cell.getState().getStates())}

    def op_sync(self):
        # Events the program sent before this answer are queued behind it; the main loop
        # handles them before it runs an idle task of low priority, which then answers.
        self.app[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return None

    def op_tree(self):
        def node(obj):
            kids = [obj.getChildAtIndex(i) for i in range(obj.childCount)]
            return {"role": obj.getRoleName(), "name": obj.name,
                    "states": sorted(pyatspi.stateToString(s) for s in obj.getState().getStates()),
                    "children": [node(k) for k in kids if k is not None]}
        return {"tree": node(self.app)}

    def op_call(self, target, interface, method, args=()):
        obj = self.field() if target == "field" else self.table(target)
        implementation = getattr(obj, "query" + interface)()
        try:
            if method == "set_currentValue":
                implementation.currentValue = args[0]
                result = None
            else:
                result = getattr(implementation, method)(*args)
        except Exception as error:  # an error reply is an answer too
            return {"refused": str(error)}
        return {"result": type(result).__name__ if hasattr(result, "getRole") else repr(result)}

    # Helpers ---------------------------------------------------------------------
    def field(self):
        if "field" not in self.tables:
            found = pyatspi.findDescendant(self.app, lambda o: o.getRole() == pyatspi.ROLE_SPIN_BUTTON)
            if found is None:
                raise RuntimeError("no spin button")
            self.tables["field"] = found
        return self.tables["field"]

    def table(self, name):
        if name not in self.tables:
            found = pyatspi.findDescendant(
                self.app, lambda o: o.getRole() == pyatspi.ROLE_TABLE and o.name == name)
            if found is None:
                raise RuntimeError("no table named %r" % name)
            self.tables[name] = found
        return self.tables[name]

    def handle(self, line):
        try:
            request = json.loads(line)
            op = request.pop("op")
            answer = getattr(self, "op_" + op)(**request)
        except Exception as error:  # reported to the test, which fails with it
            self.answer({"ok": False, "error": "%s\n%s" % (error, traceback.format_exc())})
            return
        if answer is None:  # after the events that are waiting
            GLib.idle_add(lambda: self.answer({"ok": True, "name_events": self.name_events}),
                          priority=GLib.PRIORITY_LOW)
        else:
            self.answer(dict(answer, ok=True))

    @staticmethod
    def answer(answer):
        sys.stdout.write(json.dumps(answer) + "\n")
        sys.stdout.flush()
        return False  # as an idle task: once


def main():
    client = Client()
    buffer = b""

    def readable(fd, condition):
        nonlocal buffer
        chunk = os.read(fd, 4096)
        if not chunk:
            pyatspi.Registry.stop()
            return False
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            client.handle(line.decode())
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, readable)
    sys.stdout.write(json.dumps({"ok": True, "ready": True}) + "\n")
    sys.stdout.flush()
    # Without pyatspi's idle task that keeps releasing the GIL: it would never let the
    # main loop become idle, and no thread here needs the GIL.
    pyatspi.Registry.start(gil=False)


if __name__ == "__main__":
    main()
