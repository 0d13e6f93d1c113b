# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that includes run one way between the program's layers.

Each library target is a layer (read from the folders' CMakeLists.txt); a source may
include headers of its own layer and of the layers below it, never above. The layers
without Qt include no Qt header either.
"""
import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()

# Bottom to top.
LAYERS = [
    ("foundation", ["yearcal_foundation"]),
    ("model", ["yearcal_month_model", "yearcal_year_value", "yearcal_window_logic"]),
    ("qt support", ["yearcal_qt_support"]),
    ("controls", ["yearcal_month_grid", "yearcal_year_field"]),
    ("window", ["yearcal_window"]),
    ("shell", ["yearcal_app", "yearcal_program", "yearcal"]),
]
QT_FREE = {"foundation", "model"}
FOLDERS = ["foundation", "qt_support", "month_grid", "year_field", "calendar_window", "app"]


def layer_of_files():
    """Maps each source file (relative to the root) to its layer's index."""
    layer_index = {t: i for i, (_, targets) in enumerate(LAYERS) for t in targets}
    files = {}
    for folder in FOLDERS:
        text = (ROOT / folder / "CMakeLists.txt").read_text()
        for target, body in re.findall(r"target_sources\((\w+) PRIVATE(.*?)\)", text, re.S):
            for name in body.split():
                path = (ROOT / folder / name).resolve().relative_to(ROOT).as_posix()
                files[path] = layer_index[target]
        for target, main in re.findall(r"add_executable\((\w+) ([\w.]+)\)", text):
            files[f"{folder}/{main}"] = layer_index[target]
    return files


class Layering(unittest.TestCase):
    def test_includes_run_downward(self):
        files = layer_of_files()
        problems = []
        for path, layer in sorted(files.items()):
            if not path.endswith((".cpp", ".hpp")):
                continue
            for line in (ROOT / path).read_text().splitlines():
                own = re.match(r'#include "([\w/.]+)"', line)
                qt = re.match(r"#include <(Q\w*|q\w+\.h)>", line)
                if own and own.group(1) in files and files[own.group(1)] > layer:
                    problems.append(f"{path} ({LAYERS[layer][0]}) includes {own.group(1)} "
                                    f"({LAYERS[files[own.group(1)]][0]})")
                if qt and LAYERS[layer][0] in QT_FREE:
                    problems.append(f"{path} ({LAYERS[layer][0]}) includes Qt's {qt.group(1)}")
        self.assertEqual(problems, [])

    def test_every_source_belongs_to_a_layer(self):
        files = layer_of_files()
        on_disk = {p.relative_to(ROOT).as_posix() for folder in FOLDERS
                   for p in (ROOT / folder).glob("*.[ch]pp")}
        self.assertEqual(sorted(on_disk - files.keys()), [])


if __name__ == "__main__":
    unittest.main()
