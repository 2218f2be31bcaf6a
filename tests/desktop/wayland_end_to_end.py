#!/usr/bin/env python3
"""The reckoner window on a Wayland compositor, with no X display at all: Weston's headless
backend, read and driven through the accessibility bus (AT-SPI), its frame clicked through the
compositor's own pointer.

    wayland_end_to_end.py RECKONER APPLICATION_ID [unittest options]

Runs inside tests/desktop/on-weston.sh, which gives it the compositor, its pointer's pipe, a
session bus and the accessibility bus.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi

from accessible_tree import TIMEOUT, descendants, wait_for

RECKONER, APP_ID = sys.argv[1:3]
# The window draws its own caption where the compositor draws no frame, as Weston does; its close
# button is the rightmost of the caption.
CLOSE_BUTTON = (-20, 15)
# Where the frame Qt would draw has its maximize button; a press there maximized the fixed-size
# window, and its next frame broke the connection.
MAXIMIZE_BUTTON = (-46, 15)


def text_of(node):
    node.clear_cache()
    text = node.queryText()
    return text.getText(0, text.characterCount)


class WaylandWindowTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="reckoner-wayland-")
        self.settings = os.path.join(self.directory, "reckoner", "RECKONER.INI")
        os.makedirs(os.path.dirname(self.settings))
        # A place saved on a desktop that tells programs where their windows stand.
        with open(self.settings, "w") as settings:
            settings.write("[Settings]\nXPosition=321\nYPosition=123\n")
        environment = dict(os.environ, XDG_CONFIG_HOME=self.directory)
        self.assertNotIn("DISPLAY", environment)
        self.process = subprocess.Popen([RECKONER], env=environment)

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.directory, ignore_errors=True)

    def click(self, point):
        # The compositor finds the window by the application id the program gave it.
        with open(os.environ["RECKONER_TEST_POINTER"], "w") as pointer:
            pointer.write(f"click {APP_ID} {point[0]} {point[1]}\n")

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def find(self, role, name):
        for node in descendants(self.app):
            node.clear_cache()
            if node.getRoleName() == role and node.name == name:
                return node
        return None

    def results(self):
        results = self.find("list", "Results:")
        results.clear_cache()
        return [results.getChildAtIndex(i).name for i in range(results.childCount)]

    def test_the_window_calculates_through_accessibility_and_its_frame_closes_it(self):
        self.app = wait_for("the program in the accessibility tree", self.find_app)
        wait_for("the calculator window", lambda: self.find("dialog", "Reckoner"))
        expression = wait_for("the expression box", lambda: self.find("text", "Calculation:"))
        calculate = self.find("push button", "Calculate")
        for role, name in (("combo box", "Output:"), ("combo box", "Goniometric:"), ("push button", "Exit")):
            self.assertIsNotNone(self.find(role, name), name)

        editable = expression.queryEditableText()
        editable.setTextContents("2*SIN(3)")
        wait_for("the expression set", lambda: text_of(expression) == "2*SIN(3)")
        editable.insertText(7, "0", 1)
        wait_for("the digit inserted", lambda: text_of(expression) == "2*SIN(30)")
        calculate.queryAction().doAction(0)
        wait_for("the results line", lambda: self.results() == ["2*SIN(30) = 1"])

        # No frame of the window offers to maximize it: a press where Qt's own frame has that
        # button leaves the window as it was, and the next frames are drawn.
        self.click(MAXIMIZE_BUTTON)
        editable.setTextContents("1+1")
        wait_for("the next expression", lambda: text_of(expression) == "1+1")
        calculate.queryAction().doAction(0)
        wait_for("the next results line", lambda: self.results() == ["2*SIN(30) = 1", "1+1 = 2"])
        self.assertIsNone(self.process.poll())

        self.click(CLOSE_BUTTON)
        self.assertEqual(self.process.wait(timeout=TIMEOUT), 0)
        with open(self.settings) as settings:
            saved = settings.read()
        self.assertIn("Output=0", saved)
        self.assertIn("Goniometric=0", saved)
        # Wayland keeps a window's place from the program: the place it had is kept, not lost.
        self.assertIn("XPosition=321", saved)
        self.assertIn("YPosition=123", saved)


class LostCompositorTest(unittest.TestCase):
    """The program on a compositor of its own, which the test ends."""

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="reckoner-wayland-")
        log = os.path.join(self.directory, "weston.log")
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=wayland-lost", "--no-config", "--idle-time=0",
             f"--log={log}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "wayland-lost")

        def started():
            with open(log) as text:
                return os.path.exists(socket) and re.search("launching.*desktop-shell", text.read())
        wait_for("the compositor", lambda: os.path.exists(log) and started())

    def tearDown(self):
        if self.weston.poll() is None:
            self.weston.kill()
            self.weston.wait()
        shutil.rmtree(self.directory, ignore_errors=True)

    def test_a_lost_compositor_saves_the_settings_and_fails(self):
        settings = os.path.join(self.directory, "reckoner", "RECKONER.INI")
        environment = dict(os.environ, XDG_CONFIG_HOME=self.directory, WAYLAND_DISPLAY="wayland-lost")
        process = subprocess.Popen([RECKONER], env=environment, stderr=subprocess.PIPE, text=True)
        try:
            def shown():
                return any(app is not None and app.get_process_id() == process.pid
                           for app in pyatspi.Registry.getDesktop(0))
            wait_for("the program in the accessibility tree", shown)
            time.sleep(0.3)
            self.weston.kill()
            self.weston.wait()
            _, errors = process.communicate(timeout=TIMEOUT)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.assertEqual(process.returncode, 1, errors)
        self.assertIn("the display went away", errors)
        # Only the close of the window writes the settings, and there were none before.
        with open(settings) as text:
            saved = text.read()
        self.assertIn("Output=0", saved)
        self.assertIn("Goniometric=0", saved)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
