#!/usr/bin/env python3
"""Lists the x87 instructions in an object file or library, by the function that holds them.

    x87_instructions.py OBJDUMP LIBRARY [--expect-some]

Exit status 1 when it finds one, or with --expect-some when it finds none.
"""

import argparse
import subprocess
import sys

# Every x87 mnemonic starts with "f" in objdump's AT&T syntax, and no other instruction of
# x86-64 does but 3DNow!'s femms; "wait" waits for the x87.
def is_x87(mnemonic):
    return (mnemonic.startswith("f") and mnemonic != "femms") or mnemonic == "wait"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("objdump")
    parser.add_argument("library")
    parser.add_argument("--expect-some", action="store_true")
    arguments = parser.parse_args()
    listing = subprocess.run([arguments.objdump, "-d", "--no-show-raw-insn", arguments.library],
                             check=True, capture_output=True, text=True).stdout
    function = "?"
    found = {}
    for line in listing.splitlines():
        if line.endswith(">:"):
            function = line.split("<", 1)[1][:-2]
            continue
        fields = line.split("\t")
        if len(fields) < 2 or not fields[0].strip().endswith(":"):
            continue
        words = fields[1].split()
        if words and is_x87(words[0]):
            found.setdefault(function, []).append(words[0])
    for name, mnemonics in sorted(found.items()):
        print(f"{name}: {' '.join(mnemonics)}")
    if arguments.expect_some:
        return 0 if found else 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
