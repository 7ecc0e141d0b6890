"""The layer check on small trees of its own: each forbidden include is caught,
named by file, line and include, and the allowed ones pass."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-layers")


def run_on(files):
    """Runs the check on a tree of {path under panel/: text}; (exit code, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, "panel", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class LayerCheck(unittest.TestCase):
    def test_forbidden_includes_are_named(self):
        # includer, included, words of the reason
        cases = [
            ("trend/Plot.cpp", "main/Window.h", "trend may not include main, a layer above it"),
            ("trend/Plot.cpp", "forms/advanced/Window.h", "trend may not include forms/advanced, a layer above it"),
            ("trend/Plot.cpp", "widgets/Window.h", "trend may not include widgets, a layer above it"),
            ("forms/advanced/Form.cpp", "main/Window.h", "forms/advanced may not include main, a folder on its own level"),
            ("main/Form.cpp", "forms/valves/Window.h", "main may not include forms/valves, a folder on its own level"),
            ("forms/advanced/Form.cpp", "forms/valves/Window.h", "forms/advanced may not include forms/valves, a folder on its own level"),
            ("binding/Form.cpp", "trend/Window.h", "binding may not include trend, a folder on its own level"),
            ("model/Form.cpp", "comm/Window.h", "model may not include comm, a layer above it"),
            ("widgets/Form.cpp", "app/Window.h", "widgets may not include app, a layer above it"),
            ("gadgets/Form.cpp", "model/Window.h", "folder gadgets has no place in the layer order"),
        ]
        for includer, included, reason in cases:
            with self.subTest(includer=includer, included=included):
                code, output = run_on({includer: '#include <vector>\n#include "Window.h"\n', included: ""})
                self.assertEqual(code, 1)
                self.assertEqual(
                    output, f'panel/{includer}:2: #include "Window.h" (panel/{included}): {reason}\n')

    def test_allowed_includes_pass(self):
        cases = [
            ("forms/advanced/Form.cpp", "widgets/Window.h"),
            ("forms/advanced/Form.cpp", "forms/advanced/Window.h"),
            ("main/Form.cpp", "trend/Window.h"),
            ("widgets/Form.cpp", "binding/Window.h"),
            ("app/Form.cpp", "forms/valves/Window.h"),
            ("comm/Form.cpp", "platform/Window.h"),
        ]
        for includer, included in cases:
            with self.subTest(includer=includer, included=included):
                self.assertEqual(run_on({includer: '#include "Window.h"\n', included: ""}), (0, ""))

    def test_a_path_in_the_include_does_not_hide_the_file(self):
        code, output = run_on({"trend/Plot.cpp": '#include "../main/Window.h"\n', "main/Window.h": ""})
        self.assertEqual(code, 1)
        self.assertIn("trend may not include main, a layer above it", output)

    def test_files_outside_the_panel_are_not_layers(self):
        tree = {"model/Image.cpp": '#include "valvecom.h"\n#include <QtWidgets/QWidget>\n'}
        self.assertEqual(run_on(tree), (0, ""))

    def test_one_name_in_two_folders_is_refused(self):
        code, output = run_on({"main/Window.h": "", "widgets/Window.h": ""})
        self.assertEqual(code, 1)
        self.assertEqual(output, "panel/main/Window.h: the name Window.h is also panel/widgets/Window.h\n")

    def test_a_tree_without_a_panel_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no panel/ folder", done.stderr)


if __name__ == "__main__":
    unittest.main()
