#!/usr/bin/env python3
"""reckoner-calc.js under node as a user runs it: reckoner_calc_under_node.py TOOL.js

Arguments, a file, standard input, the help, a refused option and a missing file, each with the
lines and the exit status the native tool gives.
"""

import os
import subprocess
import sys
import tempfile

tool = sys.argv[1]

with tempfile.TemporaryDirectory() as scratch:
    sums = os.path.join(scratch, "sums.txt")
    with open(sums, "w") as file:
        file.write("1+2\n\n3*4\n2*\n")
    rows = [
        ("arguments", ["2*SIN(30)", "1/3"], "", "2*SIN(30) = 1\n1/3 = 0.3333333333\n", 0),
        ("an error line", ["1/0"], "", "1/0 = Division by 0\n", 1),
        ("hexadecimal", ["--output", "2", "255"], "", "255 = $FF\n", 0),
        ("decimal comma", ["--decimal-separator", ",", "1,5*2"], "", "1,5*2 = 3\n", 0),
        ("a file", ["-f", sums], "", "1+2 = 3\n3*4 = 12\n2* = Power expected\n", 1),
        ("standard input, no prompt", [], "6*7\n", "6*7 = 42\n", 0),
        ("a missing file", ["-f", os.path.join(scratch, "none")], "", "", 2),
        ("a refused option", ["--bogus"], "", "", 2),
    ]
    failed = 0
    for name, arguments, given, expected, status in rows:
        run = subprocess.run(["node", tool] + arguments, input=given.encode(), capture_output=True)
        if run.stdout.decode() != expected or run.returncode != status:
            failed += 1
            print("FAIL %s: status %d, output %r (wanted %d, %r), errors %r"
                  % (name, run.returncode, run.stdout.decode(), status, expected, run.stderr.decode()))
    usage = subprocess.run(["node", tool, "--help"], capture_output=True)
    if usage.returncode != 0 or b"reckoner-calc" not in usage.stdout:
        failed += 1
        print("FAIL the help: status %d, output %r" % (usage.returncode, usage.stdout[:200]))
    sys.exit(1 if failed else 0)
