#!/usr/bin/env python3
"""Runs program tests under strace and fails on any file they create, write, rename, remove or
change outside the scratch folders the tests make for themselves. The places of whoever runs them
(the home and every XDG folder) are pointed at a decoy first, so that a place the scratch missed
is written in the decoy, where it is seen, and never in the developer's own.

    nothing_outside_the_scratch.py STRACE TESTS FILTER
"""
import os
import re
import subprocess
import sys
import tempfile

# The calls that change the file system; an open changes it when it may write or create.
CHANGES = ["creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink", "unlinkat", "rmdir",
           "link", "linkat", "symlink", "symlinkat", "truncate", "chmod", "fchmodat", "chown", "fchownat",
           "lchown", "utimensat", "mknod", "mknodat"]
OPENS = ["open", "openat", "openat2"]
WRITING = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")
CALL = re.compile(r'^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)')
# A path, after the folder (strace -y writes a descriptor's path in <>) it is relative to, if any.
PATH = re.compile(r'(?:(AT_FDCWD|\d+<([^>]*)>),\s*)?"((?:[^"\\]|\\.)*)"')


def paths_in(arguments, cwd):
    for match in PATH.finditer(arguments):
        folder = match.group(2) if match.group(2) is not None else cwd
        yield os.path.normpath(os.path.join(folder, match.group(3)))


def changed_paths(log, cwd):
    """Each path that a call which succeeded changed, or opened to write."""
    for line in log:
        match = CALL.match(line)
        if not match or match.group(3).startswith("-"):
            continue
        name, arguments = match.group(1), match.group(2)
        if name in OPENS:
            if WRITING.search(arguments):
                yield next(paths_in(arguments, cwd))
        elif name in CHANGES:
            yield from paths_in(arguments, cwd)


def main():
    strace, tests, test_filter = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="reckoner-outside-") as work:
        decoy = os.path.join(work, "decoy")
        scratches = os.path.join(work, "tmp")
        os.makedirs(os.path.join(decoy, "home"))
        os.makedirs(os.path.join(decoy, "runtime"), mode=0o700)
        os.makedirs(scratches)
        environment = dict(os.environ, TMPDIR=scratches, HOME=os.path.join(decoy, "home"),
                           XDG_CONFIG_HOME=os.path.join(decoy, "config"), XDG_STATE_HOME=os.path.join(decoy, "state"),
                           XDG_DATA_HOME=os.path.join(decoy, "data"), XDG_CACHE_HOME=os.path.join(decoy, "cache"),
                           XDG_RUNTIME_DIR=os.path.join(decoy, "runtime"))
        # The leak checker stops the program's threads with ptrace, which a traced program cannot; the
        # leaks are the other tests' business.
        environment["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        log = os.path.join(work, "calls")
        traced = subprocess.run([strace, "-f", "-qq", "-y", "-o", log, "-e", "trace=" + ",".join(OPENS + CHANGES),
                                 tests, "--gtest_filter=" + test_filter], env=environment,
                                cwd=os.path.join(decoy, "home"), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True)
        with open(log) as calls:
            paths = list(changed_paths(calls, os.path.join(decoy, "home")))
        inside = scratches + os.sep
        outside = sorted({path for path in paths if not path.startswith(inside) and not path.startswith("/dev/")})
        if outside:
            print("FAILED: written outside the scratch:\n  " + "\n  ".join(outside))
            return 1
        if traced.returncode != 0 or "[  PASSED  ] 1 test" not in traced.stdout:
            print(traced.stdout)
            print("FAILED: the traced test did not pass alone")
            return 1
        # The trace must see the program's own writes, or it proves nothing.
        kept = [path for path in paths if path.startswith(inside) and "/state/reckoner/" in path]
        if not kept:
            print("FAILED: the trace shows no write of the kept results in the scratch")
            return 1
        print(f"{len(paths)} changes of files, every one in the scratch")
        return 0


if __name__ == "__main__":
    sys.exit(main())
