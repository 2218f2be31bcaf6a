#!/usr/bin/env python3
"""The Debian packages that `make package` writes, as a distribution's checkers and a user meet
them: what each holds and depends on, lintian, the desktop's validators, and the programs run
from the unpacked packages. Nothing is installed on the machine: packages are unpacked with
dpkg-deb, or installed into a scratch root of their own.

    check_packages.py PACKAGES_DIRECTORY APPLICATION_ID VERSION [unittest options]
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

PACKAGES, APP_ID, VERSION = sys.argv[1:4]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 96, 128, 256]

CONTENTS = {
    "reckoner-calc": [
        "usr/bin/reckoner-calc",
        "usr/share/man/man1/reckoner-calc.1.gz",
    ],
    "reckoner": [
        "usr/bin/reckoner",
        "usr/share/man/man1/reckoner.1.gz",
        "usr/share/reckoner/RECKONER.HLP",
    ],
    "reckoner-desktop": [
        "usr/bin/reckoner-desktop",
        "usr/share/man/man1/reckoner-desktop.1.gz",
        f"usr/share/applications/{APP_ID}.desktop",
        f"usr/share/metainfo/{APP_ID}.metainfo.xml",
        *(f"usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" for size in ICON_SIZES),
    ],
}
for package_name, files in CONTENTS.items():
    files += [f"usr/share/doc/{package_name}/copyright", f"usr/share/doc/{package_name}/changelog.gz"]


HOST = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
# The packages also cross-built for arm64, run here under qemu-user.
ARM64_PACKAGES = ["reckoner-calc", "reckoner"]


def package(name, architecture=HOST):
    found = glob.glob(os.path.join(PACKAGES, f"{name}_*_{architecture}.deb"))
    if len(found) != 1:
        raise AssertionError(f"expected one package {name} in {PACKAGES}, found {found}")
    return found[0]


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=120, **options)


def field(name, key, architecture=HOST):
    return run("dpkg-deb", "-f", package(name, architecture), key).stdout.strip()


def relations(name, key, architecture=HOST):
    """The package names of a Depends or Recommends field, with their version constraints."""
    text = field(name, key, architecture)
    return {item.split(" ", 1)[0]: item for item in (part.strip() for part in text.split(",")) if item}


def unpack(root, *names, architecture=HOST):
    for name in names:
        subprocess.run(["dpkg-deb", "-x", package(name, architecture), root], check=True)
    return root


class PackageContentsTest(unittest.TestCase):
    def test_each_package_holds_its_files_and_no_others(self):
        for name, expected in CONTENTS.items():
            with self.subTest(package=name):
                tar = subprocess.run(["sh", "-c", 'dpkg-deb --fsys-tarfile "$1" | tar -tv', "sh", package(name)],
                                     capture_output=True, text=True, check=True)
                held = sorted(line.split()[-1].removeprefix("./") for line in tar.stdout.splitlines()
                              if not line.startswith("d"))
                self.assertEqual(held, sorted(expected))

    def test_packages_are_of_the_programs_version_and_name_their_source(self):
        for name in CONTENTS:
            with self.subTest(package=name):
                self.assertEqual(field(name, "Package"), name)
                self.assertEqual(field(name, "Version"), VERSION)
                self.assertEqual(field(name, "Source"), "reckoner")

    def test_library_dependencies_follow_the_binaries(self):
        calc, terminal, desktop = (relations(name, "Depends") for name in CONTENTS)
        # Read from the binaries: the C library and each program's own libraries.
        self.assertIn("libc6", calc)
        self.assertIn("libedit2", calc)
        self.assertIn("libncursesw6", terminal)
        self.assertIn("libqt6widgets6", desktop)
        # The batch user gets neither Qt nor ncurses, the terminal user no Qt.
        for library in calc:
            self.assertFalse(library.startswith(("libqt", "libncurses", "libtinfo")), library)
        for library in terminal:
            self.assertFalse(library.startswith("libqt"), library)
        # The desktop window runs under reckoner's names, with its help document.
        self.assertEqual(desktop["reckoner"], f"reckoner (= {VERSION})")
        self.assertIn("reckoner-desktop", relations("reckoner", "Recommends"))
        self.assertIn("qt6-wayland", relations("reckoner-desktop", "Recommends"))


class CheckersTest(unittest.TestCase):
    def test_lintian_finds_no_error_and_no_warning(self):
        checked = run("lintian", "--fail-on", "error,warning", *(package(name) for name in CONTENTS))
        tags = [line for line in checked.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_the_desktop_entry_and_the_metadata_validate(self):
        root = unpack(tempfile.mkdtemp(prefix="reckoner-package-"), "reckoner-desktop")
        self.addCleanup(shutil.rmtree, root)
        entry = os.path.join(root, f"usr/share/applications/{APP_ID}.desktop")
        validated = run("desktop-file-validate", entry)
        self.assertEqual((validated.returncode, validated.stdout + validated.stderr), (0, ""))
        metadata = os.path.join(root, f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        validated = run("appstreamcli", "validate", "--no-net", "--strict", metadata)
        self.assertEqual(validated.returncode, 0, validated.stdout + validated.stderr)
        with open(metadata) as text:
            metainfo = text.read()
        for part in (f"<id>{APP_ID}</id>", f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>',
                     "<project_license>MIT</project_license>", f'<release version="{VERSION}"',
                     "<binary>reckoner</binary>", '<content_rating type="oars-1.1"/>', "<image type=\"source\""):
            self.assertIn(part, metainfo)
        with open(entry) as text:
            lines = text.read()
        # A file manager's "Open with" hands over the files the program takes at start.
        for line in (f"Icon={APP_ID}\n", "Exec=reckoner-desktop %F\n", "MimeType=text/plain;\n"):
            self.assertIn(line, lines)


class UnpackedProgramsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="reckoner-package-")
        self.addCleanup(shutil.rmtree, self.root, True)

    def program(self, name):
        return os.path.join(self.root, "usr/bin", name)

    def test_reckoner_calc_calculates(self):
        unpack(self.root, "reckoner-calc")
        calculated = run(self.program("reckoner-calc"), "1+1")
        self.assertEqual((calculated.returncode, calculated.stdout), (0, "1+1 = 2\n"))

    def test_reckoner_answers_its_version(self):
        unpack(self.root, "reckoner")
        answered = run(self.program("reckoner"), "--version")
        self.assertEqual((answered.returncode, answered.stdout), (0, f"reckoner {VERSION}\n"))

    def test_reckoner_without_its_desktop_package_opens_in_the_terminal_with_its_help(self):
        # A display is named, but the desktop window's package is not there: the terminal window
        # opens, and F1 finds the help document in the unpacked tree.
        unpack(self.root, "reckoner")
        socket = f"reckoner-package-{os.getpid()}"
        tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
        environment = dict(os.environ, LC_ALL="C.UTF-8", DISPLAY=":99",
                           XDG_CONFIG_HOME=os.path.join(self.root, "config"))
        subprocess.run([*tmux, "new-session", "-d", "-x", "80", "-y", "24", self.program("reckoner")],
                       env=environment, check=True)
        self.addCleanup(subprocess.run, [*tmux, "kill-server"], capture_output=True)

        def screen():
            return run(*tmux, "capture-pane", "-p").stdout

        def wait_for(text):
            deadline = time.monotonic() + 15
            while text not in screen():
                if time.monotonic() > deadline:
                    self.fail(f"the screen never showed {text!r}:\n{screen()}")
                time.sleep(0.05)

        wait_for("Calculation:")
        subprocess.run([*tmux, "send-keys", "F1"], check=True)
        wait_for("Reckoner calculates arithmetic expressions.")

    def test_the_packages_install_side_by_side_and_remove_cleanly(self):
        # A scratch root with a database of its own: dpkg refuses files that two packages share
        # and leaves behind what a removal forgets.
        admin = os.path.join(self.root, "var/lib/dpkg")
        for folder in ("info", "updates", "triggers"):
            os.makedirs(os.path.join(admin, folder))
        for file in ("status", "available"):
            open(os.path.join(admin, file), "w").close()
        dpkg = ["dpkg", f"--root={self.root}", f"--admindir={admin}", "--log=/dev/null",
                "--force-not-root", "--force-bad-path", "--force-depends", "--force-script-chrootless"]
        installed = run(*dpkg, "--install", *(package(name) for name in CONTENTS))
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        for files in CONTENTS.values():
            for file in files:
                self.assertTrue(os.path.exists(os.path.join(self.root, file)), file)
        calculated = run(os.path.join(self.root, "usr/bin/reckoner-calc"), "2*3")
        self.assertEqual(calculated.stdout, "2*3 = 6\n")
        removed = run(*dpkg, "--purge", *CONTENTS)
        self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
        left = [os.path.relpath(os.path.join(folder, name), self.root)
                for folder, _, names in os.walk(self.root) for name in names
                if not os.path.join(folder, name).startswith(admin)]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists(os.path.join(self.root, "usr")))


class Arm64PackagesTest(unittest.TestCase):
    def test_they_hold_what_the_others_hold_and_depend_on_arm64_libraries(self):
        for name in ARM64_PACKAGES:
            with self.subTest(package=name):
                self.assertEqual(field(name, "Architecture", "arm64"), "arm64")
                self.assertEqual(field(name, "Version", "arm64"), VERSION)
                tar = subprocess.run(["dpkg-deb", "-c", package(name, "arm64")], capture_output=True, text=True,
                                     check=True)
                held = sorted(line.split()[-1].removeprefix("./") for line in tar.stdout.splitlines()
                              if not line.startswith("d"))
                self.assertEqual(held, sorted(CONTENTS[name]))
        calc, terminal = (relations(name, "Depends", "arm64") for name in ARM64_PACKAGES)
        self.assertIn("libc6", calc)
        self.assertIn("libedit2", calc)
        self.assertIn("libncursesw6", terminal)
        file = run("file", "-b", os.path.join(unpack(self.scratch(), "reckoner-calc", architecture="arm64"),
                                               "usr/bin/reckoner-calc")).stdout
        self.assertIn("ARM aarch64", file)

    def test_lintian_finds_no_error_and_no_warning(self):
        checked = run("lintian", "--fail-on", "error,warning", *(package(name, "arm64") for name in ARM64_PACKAGES))
        tags = [line for line in checked.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [])
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_the_unpacked_reckoner_calc_calculates_under_qemu(self):
        root = unpack(self.scratch(), "reckoner-calc", architecture="arm64")
        texts = ["1+1", "(5.781730588438943E-05-(-3.3864774277920953E-21))-(5.781730588438944E-05)", "1/3"]
        calculated = run("qemu-aarch64", "-L", "/usr/aarch64-linux-gnu", os.path.join(root, "usr/bin/reckoner-calc"),
                         *texts)
        self.assertEqual((calculated.returncode, calculated.stdout),
                         (0, f"{texts[0]} = 2\n{texts[1]} = 0\n{texts[2]} = 0.3333333333\n"))

    def scratch(self):
        root = tempfile.mkdtemp(prefix="reckoner-package-")
        self.addCleanup(shutil.rmtree, root, True)
        return root


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
