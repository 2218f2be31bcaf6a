#!/usr/bin/env python3
"""The reckoner window on an X display, driven by real X input (xdotool) and read back through
the desktop's clipboard (xclip) and accessibility (AT-SPI), as a user and a screen reader meet it.

    end_to_end.py RECKONER DRAG_FILES SCREENSHOT [unittest options]

Runs inside scripts/virtual-desktop.sh, which gives it its own display, session bus and accessibility bus.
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
from gi.repository import GLib

from accessible_tree import TIMEOUT, descendants, wait_for

RECKONER, DRAG_FILES, SCREENSHOT = sys.argv[1:4]


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
    return result.stdout.decode() if result.returncode == 0 else None


def set_clipboard(text):
    # xclip stays behind to serve the text until another program takes the clipboard.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(), check=True, timeout=10)


def centre(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + width // 2, y + height // 2


def text_of(node):
    node.clear_cache()
    text = node.queryText()
    return text.getText(0, text.characterCount)


def events_while(action, kinds, done, timeout=TIMEOUT):
    """The accessibility events of `kinds` raised while `action` runs, until `done(events)`."""
    events = []

    def take(event):
        try:
            events.append((event.type, event.source.getRoleName(), event.source.name))
        except Exception:  # the source may be gone already
            return
        if done(events):
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(take, *kinds)
    GLib.timeout_add(100, lambda: action() and False)
    GLib.timeout_add(timeout * 1000, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(take, *kinds)
    return events


class Program:
    """One run of reckoner --desktop with its own settings directory, a state directory beside it,
    and the files named after it."""

    def __init__(self, config, environment=None, files=()):
        state = os.path.join(os.path.dirname(config), "state")
        self.environment = dict(os.environ, XDG_CONFIG_HOME=config, XDG_STATE_HOME=state, **(environment or {}))
        self.process = subprocess.Popen([RECKONER, "--desktop", *files], env=self.environment)
        self.app = wait_for("the program in the accessibility tree", self.find_app)
        self.dialog = wait_for("the calculator window", lambda: self.find("dialog", "Reckoner"))
        # A file's message may hold the keyboard at start.
        if not files:
            wait_for("the keyboard in the expression box",
                     lambda: self.expression().getState().contains(pyatspi.STATE_FOCUSED))

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def find(self, role, name=None, within=None):
        for node in descendants(within or self.app):
            node.clear_cache()
            if node.getRoleName() == role and (name is None or node.name == name):
                return node
        return None

    def expression(self):
        return self.find("text", "Calculation:")

    def results(self):
        results = self.find("list", "Results:")
        results.clear_cache()
        return [results.getChildAtIndex(i).name for i in range(results.childCount)]

    def calculate(self, expression):
        count = len(self.results())
        xdotool("type", "--delay", "20", expression)
        xdotool("key", "Return")
        wait_for(f"the line of {expression}", lambda: len(self.results()) > count)

    def wait(self):
        return self.process.wait(timeout=TIMEOUT)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class DesktopWindowTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="reckoner-desktop-")
        self.config = os.path.join(self.directory, "config")
        self.program = Program(self.config)

    def tearDown(self):
        self.program.stop()
        shutil.rmtree(self.directory, ignore_errors=True)

    def file(self, name, text):
        path = os.path.join(self.directory, name)
        with open(path, "w") as out:
            out.write(text)
        return path

    def test_a_calculation_is_listed_and_announced(self):
        events = events_while(
            lambda: xdotool("type", "2*SIN(30)") or xdotool("key", "Return"),
            ["object:state-changed:showing"],
            lambda got: any(role == "notification" for _, role, _ in got))
        self.assertIn(("object:state-changed:showing", "notification", "2*SIN(30) = 1"), events)
        self.assertEqual(self.program.results(), ["2*SIN(30) = 1"])
        if os.environ.get("RECKONER_SCREENSHOT"):
            subprocess.run([SCREENSHOT, os.environ["RECKONER_SCREENSHOT"]], check=True)

    def test_the_controls_are_named_for_a_screen_reader(self):
        calculate = self.program.find("push button", "Calculate")
        self.assertIsNotNone(calculate)
        self.assertTrue(calculate.getState().contains(pyatspi.STATE_IS_DEFAULT))
        self.assertIsNotNone(self.program.find("combo box", "Output:"))
        self.assertIsNotNone(self.program.find("combo box", "Goniometric:"))
        self.assertIsNotNone(self.program.find("push button", "Exit"))
        # The Calculate button's press action calculates, as a click does.
        xdotool("type", "6*7")
        calculate.queryAction().doAction(0)
        wait_for("the line of 6*7", lambda: self.program.results() == ["6*7 = 42"])

    def test_f1_shows_the_help_in_a_window_that_closes_with_the_program(self):
        xdotool("key", "F1")
        help_window = wait_for("the help window", lambda: any(
            window is not None and window.name.endswith("Reckoner Help") for window in self.program.app))
        self.assertTrue(help_window)
        # Pressed through its action: the help window may stand over the button on a small screen.
        self.program.find("push button", "Exit").queryAction().doAction(0)
        self.assertEqual(self.program.wait(), 0)

    def test_ctrl_1_recalls_the_first_visible_result(self):
        self.program.calculate("1+1")
        xdotool("type", "3*")
        xdotool("key", "ctrl+1")
        wait_for("the recalled result", lambda: text_of(self.program.expression()) == "3*2")

    def test_escape_asks_before_quitting(self):
        xdotool("key", "Escape")
        box = wait_for("the quit question", lambda: self.program.find("alert"))
        self.assertEqual(box.description, "Quit Reckoner?")
        xdotool("key", "Escape")
        wait_for("the question to go", lambda: self.program.find("alert") is None)
        self.assertIsNone(self.program.process.poll())
        xdotool("key", "Escape")
        wait_for("the quit question again", lambda: self.program.find("alert"))
        xdotool("key", "Return")
        self.assertEqual(self.program.wait(), 0)

    def test_letters_leave_the_quit_question_open(self):
        xdotool("key", "Escape")
        wait_for("the quit question", lambda: self.program.find("alert"))
        # OK and Cancel have no letter: Alt+C, meant for "Calculation:", and a typed c answer nothing.
        xdotool("key", "alt+c")
        xdotool("key", "c")
        time.sleep(0.5)
        self.assertIsNotNone(self.program.find("alert"))
        xdotool("key", "Escape")
        wait_for("the question to go", lambda: self.program.find("alert") is None)
        self.assertIsNone(self.program.process.poll())

    def test_a_list_at_its_end_keeps_the_newest_line_in_sight(self):
        results = self.program.find("list", "Results:")

        def showing(index):
            results.clear_cache()
            line = results.getChildAtIndex(index)
            line.clear_cache()
            return line.getState().contains(pyatspi.STATE_SHOWING)

        def newest_showing():
            return showing(len(self.program.results()) - 1)

        # Filled until the first line leaves the view: the list is then scrolled to its end.
        self.program.calculate("100+0")
        lines = 1
        while showing(0):
            self.assertLess(lines, 40, "the first line never left the view")
            self.program.calculate(f"{100 + lines}+0")
            lines += 1
        # A line wide enough to bring the horizontal scroll bar, which takes a row.
        self.program.calculate("+".join(str(term) for term in range(1, 30)))
        self.assertTrue(wait_for("the wide line in sight", newest_showing, timeout=2))
        self.program.calculate("1+0")
        self.assertTrue(wait_for("the next line in sight", newest_showing, timeout=2))
        # Scrolled up to the first line, the list moves down by one line and no more.
        x, y = centre(results)
        xdotool("mousemove", str(x), str(y))
        for _ in range(15):
            xdotool("click", "4")
        wait_for("the first line in sight", lambda: showing(0))
        self.program.calculate("2+0")
        wait_for("the first line out of sight", lambda: not showing(0))
        self.assertTrue(showing(1))
        self.assertFalse(newest_showing())

    def test_copy_reaches_the_desktop_clipboard(self):
        self.program.calculate("1+1")
        self.program.calculate("2*3")
        results = self.program.find("list", "Results:")
        x, y = centre(results.getChildAtIndex(1))
        xdotool("mousemove", str(x), str(y), "click", "3")
        wait_for("the context menu", lambda: self.program.find("popup menu"))
        xdotool("key", "c")
        self.assertEqual(wait_for("the copied line", lambda: clipboard() == "2*3 = 6\n" and clipboard()), "2*3 = 6\n")

    def test_paste_takes_the_desktop_clipboard(self):
        set_clipboard("4*5\n")
        xdotool("key", "ctrl+v")
        wait_for("the pasted text", lambda: text_of(self.program.expression()) == "4*5")
        xdotool("key", "Return")
        wait_for("its line", lambda: self.program.results() == ["4*5 = 20"])

    def drag(self, *items):
        source = subprocess.Popen([DRAG_FILES, "20", "20", *items], stdout=subprocess.PIPE, text=True)
        self.addCleanup(source.stdout.close)
        self.assertEqual(source.stdout.readline().strip(), "ready")
        time.sleep(0.3)
        x, y = centre(self.program.expression())
        xdotool("mousemove", "40", "40")
        xdotool("mousedown", "1")
        for step in range(1, 6):
            xdotool("mousemove", str(40 + (x - 40) * step // 5), str(40 + (y - 40) * step // 5))
            time.sleep(0.1)
        xdotool("mouseup", "1")
        outcome = source.stdout.readline().strip()
        source.wait(timeout=TIMEOUT)
        return outcome

    def test_dropped_files_are_calculated_in_the_order_listed(self):
        first = self.file("first.txt", "2+2\n3*3\n")
        second = self.file("second.txt", "10/4\n")
        self.assertEqual(self.drag(first, second), "copied")
        wait_for("the dropped lines", lambda: self.program.results() == ["2+2 = 4", "3*3 = 9", "10/4 = 2.5"])

    def test_a_drop_of_anything_but_local_files_is_refused(self):
        self.assertEqual(self.drag("https://example.org/sums.txt"), "refused")
        time.sleep(0.3)
        self.assertEqual(self.program.results(), [])

    def test_an_address_with_an_escaped_nul_names_no_file(self):
        victim = self.file("victim.txt", "111*3\n")
        self.assertEqual(self.drag("file://" + victim + "%00.png"), "copied")
        box = wait_for("the message", lambda: self.program.find("alert"))
        self.assertEqual(box.description, "Could not open file")
        xdotool("key", "Return")
        wait_for("the message to go", lambda: self.program.find("alert") is None)
        self.assertEqual(self.program.results(), [])

    def test_the_settings_are_kept_between_runs(self):
        xdotool("key", "ctrl+o")
        xdotool("key", "ctrl+g")
        wait_for("Scientific", lambda: text_of(self.program.find("combo box", "Output:")) == "Scientific")
        wait_for("Radials", lambda: text_of(self.program.find("combo box", "Goniometric:")) == "Radials")
        x, y = centre(self.program.find("push button", "Exit"))
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEqual(self.program.wait(), 0)
        with open(os.path.join(self.config, "reckoner", "RECKONER.INI")) as settings:
            saved = settings.read()
        self.assertIn("Output=1", saved)
        self.assertIn("Goniometric=1", saved)
        self.program = Program(self.config)
        self.assertEqual(text_of(self.program.find("combo box", "Output:")), "Scientific")
        self.assertEqual(text_of(self.program.find("combo box", "Goniometric:")), "Radials")


    def keep_results_item(self):
        xdotool("key", "alt+space")
        menu = wait_for("the system menu", lambda: self.program.find("popup menu"))
        return wait_for("its Keep Results", lambda: self.program.find("menu item", "Keep Results", menu))

    def test_the_window_manager_is_told_no_window_changes_size(self):
        # The calculator and the About box: a window manager offers no maximize button and no
        # resizing border for a window whose smallest and largest sizes are one.
        xdotool("key", "alt+space")
        wait_for("the system menu", lambda: self.program.find("popup menu"))
        xdotool("key", "a")
        wait_for("the About box", lambda: self.program.find("dialog", "About Reckoner"))

        def framed_windows():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.process.pid)],
                                   capture_output=True, text=True).stdout.split()
            hints = {}
            for window in found:
                described = subprocess.run(["xprop", "-id", window, "WM_NAME", "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS"],
                                           capture_output=True, text=True).stdout
                if "Reckoner" in described and "_MOTIF_WM_HINTS(" in described:
                    hints[window] = described
            return hints if len(hints) == 2 else None
        for described in wait_for("both windows", framed_windows).values():
            smallest = re.search(r"minimum size: (\d+) by (\d+)", described)
            largest = re.search(r"maximum size: (\d+) by (\d+)", described)
            self.assertTrue(smallest and largest, described)
            self.assertEqual(smallest.groups(), largest.groups(), described)
            # Motif's hints: flags, functions, decorations; maximize is 0x10 of the functions and
            # 0x40 of the decorations.
            motif = [int(value, 16) for value in re.search(r"_MOTIF_WM_HINTS\(\w+\) = (.*)", described).group(1).split(", ")]
            self.assertFalse(motif[1] & 0x10, described)
            self.assertFalse(motif[2] & 0x40, described)
        xdotool("key", "Escape")

    def test_alt_hyphen_opens_the_system_menu_as_alt_space_does(self):
        # For the desktops that keep Alt+Space for their own window menu.
        xdotool("key", "alt+minus")
        menu = wait_for("the system menu", lambda: self.program.find("popup menu"))
        wait_for("its About", lambda: self.program.find("menu item", "About Reckoner...", menu))
        xdotool("key", "Escape")
        wait_for("the menu to close", lambda: self.program.find("popup menu") is None)
        self.assertEqual(text_of(self.program.expression()), "")

    def test_keep_results_in_the_system_menu_brings_the_list_back(self):
        item = self.keep_results_item()
        self.assertFalse(item.getState().contains(pyatspi.STATE_CHECKED))
        xdotool("key", "k")
        wait_for("the menu to close", lambda: self.program.find("popup menu") is None)
        self.program.calculate("6*7")
        self.program.calculate(";answer")
        x, y = centre(self.program.find("push button", "Exit"))
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEqual(self.program.wait(), 0)
        self.program = Program(self.config)
        self.assertEqual(self.program.results(), ["6*7 = 42", ";answer"])
        item = self.keep_results_item()
        self.assertTrue(item.getState().contains(pyatspi.STATE_CHECKED))
        xdotool("key", "Escape")

    def test_sigterm_closes_as_exit_does_and_keeps_the_settings(self):
        xdotool("key", "ctrl+o")
        wait_for("Scientific", lambda: text_of(self.program.find("combo box", "Output:")) == "Scientific")
        self.program.process.terminate()
        self.assertEqual(self.program.wait(), 0)
        with open(os.path.join(self.config, "reckoner", "RECKONER.INI")) as settings:
            self.assertIn("Output=1", settings.read())

    def drop_an_endless_line(self):
        """A sparse file: two lines, then gigabytes of NUL bytes without a line feed, which would be
        read for minutes."""
        path = self.file("endless.txt", "1+1\n2*3\n")
        os.truncate(path, 16 << 30)
        self.assertEqual(self.drag(path), "copied")
        wait_for("the lines before the endless one",
                 lambda: self.program.results()[:2] == ["1+1 = 2", "2*3 = 6"] and len(self.program.results()) == 3)

    def test_escape_stops_a_long_drop_without_the_quit_question(self):
        self.drop_an_endless_line()
        xdotool("key", "Escape")
        self.program.calculate("4*4")
        self.assertEqual(self.program.results()[2:], [self.program.results()[2], "4*4 = 16"])
        self.assertTrue(self.program.results()[2].startswith(" >> = "))
        self.assertIsNone(self.program.find("alert"))
        x, y = centre(self.program.find("push button", "Exit"))
        xdotool("mousemove", str(x), str(y), "click", "1")
        self.assertEqual(self.program.wait(), 0)

    def test_sigterm_during_a_long_drop_closes_as_exit_does(self):
        xdotool("key", "ctrl+g")
        wait_for("Radials", lambda: text_of(self.program.find("combo box", "Goniometric:")) == "Radials")
        self.drop_an_endless_line()
        self.program.process.terminate()
        self.assertEqual(self.program.wait(), 0)
        with open(os.path.join(self.config, "reckoner", "RECKONER.INI")) as settings:
            self.assertIn("Goniometric=1", settings.read())


class StartTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="reckoner-desktop-")
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()
        shutil.rmtree(self.directory, ignore_errors=True)

    def start(self, files=()):
        self.program = Program(os.path.join(self.directory, "config"), files=files)

    def test_files_on_the_command_line_are_calculated_at_start_and_one_that_cannot_be_opened_is_reported(self):
        first = os.path.join(self.directory, "first sums.txt")
        with open(first, "w") as out:
            out.write("2+2\n3*3\n")
        last = os.path.join(self.directory, "-last.txt")
        with open(last, "w") as out:
            out.write("10/4\n")
        # After "--", -platform is a file, which is not there, and not Qt's option.
        self.start([first, "--", "-platform", last])
        box = wait_for("the message", lambda: self.program.find("alert"))
        self.assertEqual(box.description, "Could not open file")
        self.assertEqual(self.program.results(), ["2+2 = 4", "3*3 = 9"])
        xdotool("key", "Return")
        wait_for("the file after it", lambda: self.program.results() == ["2+2 = 4", "3*3 = 9", "10/4 = 2.5"])
        self.assertIsNone(self.program.find("alert"))

    def test_the_focus_at_start_ends_on_the_expression_box(self):
        # A screen reader follows the last focus it hears: listened to until a second after the box
        # has it, however long the start takes on a busy machine.
        def settled(got):
            if got and got[-1][1:] == ("text", "Calculation:"):
                GLib.timeout_add(1000, lambda: pyatspi.Registry.stop() and False)
            return False

        events = events_while(self.start, ["focus:"], settled)
        mine = [(role, name) for _, role, name in events if role in ("dialog", "text", "list", "push button")]
        self.assertTrue(mine, events)
        self.assertEqual(mine[-1], ("text", "Calculation:"), events)

    def test_a_dropped_list_says_nothing_about_being_disabled(self):
        self.start()
        output = self.program.find("combo box", "Output:")
        events = events_while(lambda: self.drop(output), ["object:state-changed"], lambda got: False, timeout=2)
        self.assertEqual([e for e in events if e[0].split(":")[-1] in ("enabled", "sensitive")], [])

    def drop(self, combo):
        x, y = centre(combo)
        xdotool("mousemove", str(x), str(y), "click", "1")


class LostDisplayTest(unittest.TestCase):
    """The program on an X server of its own, which the test ends."""

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="reckoner-desktop-")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                                     pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as display:
            self.display = ":" + display.readline().strip()

    def tearDown(self):
        if self.xvfb.poll() is None:
            self.xvfb.kill()
            self.xvfb.wait()
        shutil.rmtree(self.directory, ignore_errors=True)

    def test_a_lost_display_saves_the_settings_and_fails(self):
        config = os.path.join(self.directory, "config")
        program = Program(config, {"DISPLAY": self.display})
        try:
            subprocess.run(["xdotool", "key", "ctrl+o"], check=True, env=dict(os.environ, DISPLAY=self.display))
            wait_for("Scientific", lambda: text_of(program.find("combo box", "Output:")) == "Scientific")
            self.xvfb.kill()
            self.xvfb.wait()
            self.assertNotEqual(program.wait(), 0)
        finally:
            program.stop()
        with open(os.path.join(config, "reckoner", "RECKONER.INI")) as settings:
            self.assertIn("Output=1", settings.read())


class LocaleTest(unittest.TestCase):
    def test_numbers_keep_their_form_in_a_german_locale(self):
        directory = tempfile.mkdtemp(prefix="reckoner-desktop-")
        program = Program(os.path.join(directory, "config"), {"LC_ALL": "de_DE.UTF-8"})
        try:
            program.calculate("2.5*2")
            program.calculate("1/4")
            # The engine reads "." whatever the locale, and the window writes the user's separator.
            self.assertEqual(program.results(), ["2,5*2 = 5", "1/4 = 0,25"])
        finally:
            program.stop()
            shutil.rmtree(directory, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
