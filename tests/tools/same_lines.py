#!/usr/bin/env python3
"""Two builds of reckoner-calc give the same lines.

    same_lines.py TOOL OTHER_TOOL HELP_DOCUMENT [COUNT] [--seed N]

Both calculate the reference comparison's texts and every example of the help document (the
word before each " = "), in every output mode, angle unit and decimal separator. A TOOL may be a
command of several words, such as an emulator and a program. Exit status 1 when a line differs.
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_with_reference import generate  # noqa: E402


def help_examples(path):
    with open(path, encoding="latin-1") as document:
        return sorted(set(re.findall(r"(\S+) = ", document.read())))


def lines_of(tool, path, output, angle, separator):
    command = shlex.split(tool) + ["--output", str(output), "--angle", str(angle),
                                   "--decimal-separator", separator, "-f", path]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    # Status 1 says that some text gave an error line, which the texts are chosen to do.
    if result.returncode not in (0, 1):
        sys.exit(f"{tool} failed: {result.stderr.decode('latin-1')}")
    return result.stdout.decode("latin-1").split("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("other")
    parser.add_argument("help_document")
    parser.add_argument("count", type=int, nargs="?", default=3000)
    parser.add_argument("--seed", type=int, default=1)
    arguments = parser.parse_args()

    examples = help_examples(arguments.help_document)
    texts = generate(arguments.count, arguments.seed) + examples
    descriptor, path = tempfile.mkstemp(suffix=".txt")
    with os.fdopen(descriptor, "w", encoding="latin-1", newline="\n") as file:
        for text in texts:
            file.write(text + "\n")
    differences = 0
    try:
        for separator in (".", ","):
            for angle in range(3):
                for output in range(4):
                    mine = lines_of(arguments.tool, path, output, angle, separator)
                    theirs = lines_of(arguments.other, path, output, angle, separator)
                    if len(mine) != len(theirs):
                        print(f"output {output} angle {angle} separator {separator}: "
                              f"{len(mine)} lines beside {len(theirs)}")
                        differences += 1
                    for line, other in zip(mine, theirs):
                        if line != other:
                            differences += 1
                            if differences <= 40:
                                print(f"output {output} angle {angle} separator {separator}\n"
                                      f"  {line!r}\n  {other!r}")
    finally:
        os.unlink(path)
    print(f"{len(texts)} texts ({len(examples)} from the help), {differences} lines differ")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
