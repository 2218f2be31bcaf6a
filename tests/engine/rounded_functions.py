#!/usr/bin/env python3
"""The correctly rounded sin, atan, exp and log of the engine, checked against mpmath.

  constants            print engine/WideConstants.h, the constants the functions work with
  check-constants H    fail unless the header H is what `constants` prints
  table                print tests/engine/data/rounded_functions.txt: hard and edge cases and
                       arguments drawn across every magnitude, with the results mpmath rounds
  measure DRIVER N     N random arguments per function through DRIVER (bench/rounded_functions_driver):
                       how often the engine's functions and the C library's differ from mpmath
"""
import math
import os
import random
import struct
import subprocess
import sys

import mpmath
from mpmath import mp

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import reference_model  # noqa: E402  (the model's functions are the expectations)


def bits_of(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def double_of(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def fraction_words(value, count):
    """The first `count` 64-bit words of the fraction of a positive mpf, truncated."""
    fraction = value - mpmath.floor(value)
    scaled = int(mpmath.floor(fraction * mpmath.mpf(2) ** (64 * count)))
    return [(scaled >> (64 * (count - 1 - i))) & (2**64 - 1) for i in range(count)]


def words_text(words, indent):
    lines, line = [], []
    for word in words:
        line.append("0x%016X" % word)
        if len(line) == 4:
            lines.append(indent + ", ".join(line) + ",")
            line = []
    if line:
        lines.append(indent + ", ".join(line) + ",")
    return "\n".join(lines)


def constants_header():
    mp.prec = 64 * 40
    out = [
        "#pragma once",
        "",
        "// The constants of the correctly rounded functions, as 64-bit words of their fractions, the most",
        "// significant first. Written by tests/engine/rounded_functions.py from mpmath; a test checks them.",
        "#include <cstdint>",
        "",
        "// 2/pi to 1792 bits: enough for the reduction of every double by pi/2 at 512 bits.",
        "constexpr std::uint64_t kTwoOverPiWords[28] = {",
        words_text(fraction_words(2 / mp.pi, 28), "    "),
        "};",
        "// pi/2 = 1 + this fraction.",
        "constexpr std::uint64_t kHalfPiFraction[8] = {",
        words_text(fraction_words(mp.pi / 2, 8), "    "),
        "};",
        "constexpr std::uint64_t kLogTwoFraction[8] = {",
        words_text(fraction_words(mp.log(2), 8), "    "),
        "};",
        "// atan(j/16) for j = 1 to 16.",
        "constexpr std::uint64_t kArcTangentOfSixteenths[16][8] = {",
    ]
    for j in range(1, 17):
        out.append("    {")
        out.append(words_text(fraction_words(mp.atan(mpmath.mpf(j) / 16), 8), "        "))
        out.append("    },")
    out.append("};")
    out.append("// e^(j/16) = 1 + this fraction, for j = 1 to 11.")
    out.append("constexpr std::uint64_t kExponentialOfSixteenths[11][8] = {")
    for j in range(1, 12):
        out.append("    {")
        out.append(words_text(fraction_words(mp.exp(mpmath.mpf(j) / 16), 8), "        "))
        out.append("    },")
    out.append("};")
    return "\n".join(out) + "\n"


FUNCTIONS = {"sin": mpmath.sin, "atan": mpmath.atan, "exp": mpmath.exp, "log": mpmath.log}


def expected(name, x):
    """The correctly rounded result, or a special value as the engine's functions give it."""
    return {"sin": reference_model.c_sin, "atan": reference_model.c_atan,
            "exp": reference_model.c_exp, "log": reference_model.c_log}[name](x)


def random_double(rng, low_exponent, high_exponent):
    exponent = rng.randint(low_exponent, high_exponent)
    return math.ldexp(1.0 + rng.getrandbits(52) / 2**52, exponent) * rng.choice((1.0, -1.0))


def arguments(name, rng, count):
    """Arguments across every magnitude the function takes, most of them where results vary."""
    if name == "sin":
        spans = [(-30, 3), (3, 60), (60, 1023), (-1074, -30)]
    elif name == "atan":
        spans = [(-30, 8), (8, 60), (60, 1023), (-1074, -30)]
    elif name == "exp":
        spans = [(-60, 9), (-60, 9), (-60, 9), (-1074, -60)]
    else:
        spans = [(-1074, 1023), (-3, 3), (-60, 60), (-1074, -1022)]
    result = []
    for i in range(count):
        low, high = spans[i % len(spans)]
        x = random_double(rng, low, high)
        if name == "log":
            x = abs(x)
            if i % 8 == 1:
                x = 1.0 + random_double(rng, -52, -10)
            if i % 8 == 2:
                x = double_of(bits_of(1.0) + rng.randint(-1000, 1000))
        if name == "exp" and i % 8 == 3:
            x = rng.uniform(-745.2, 709.8)
        result.append(x)
    return result


def edge_arguments(name):
    common = [0.0, -0.0, math.inf, -math.inf, math.nan, 5e-324, -5e-324, 2.2250738585072014e-308,
              1.7976931348623157e308, -1.7976931348623157e308, 1.0, -1.0, 0.5, 2.0, 1e-10, 1e10]
    more = {
        "sin": [math.pi, math.pi / 2, math.pi / 4, 0.78, 0.7853981633974483, 2**-26, 2**-27,
                1.4901161193847656e-08, 1e22, 1e300, 2**1023, 6381956970095103 * 2.0**797,
                5.319372648326541e+255, 355.0, 103993.0, 1.5707963267948966e18],
        "atan": [2**-27, 2**-26, 1 / 32, 3 / 32, 0.0625, 0.96875, 1.0000000000000002,
                 0.9999999999999999, 2**64, 2**128, 2**300, 1e308],
        "exp": [709.782712893384, 709.7827128933841, -745.1332191019411, -745.1332191019412,
                -708.3964185322641, -708.4, 2**-54, -2**-54, 2**-53, -2**-53, 0.6931471805599453,
                -0.6931471805599453, 1e-300, -1e-300, 710.0, -746.0, 745.0, -1000.0],
        "log": [2.0**-1074, 2.0**-1022, 1.4142135623730951, 1.414213562373095, 0.7071067811865476,
                1.0000000000000002, 0.9999999999999999, 2.718281828459045, 10.0, 2.0**1023,
                -2.0, 1e-300],
    }
    return common + more[name]


def hardest(name, rng, candidates, keep):
    """Of random arguments, those whose results lie closest to a midpoint between two doubles."""
    mp.prec = 200
    scored = []
    for x in arguments(name, rng, candidates):
        y = expected(name, x)
        if not math.isfinite(y) or y == 0:
            continue
        v = abs(FUNCTIONS[name](mpmath.mpf(x)))
        m, e = math.frexp(abs(y))
        ulp = math.ldexp(1.0, max(e - 53, -1074))
        distance = abs(abs(v - mpmath.mpf(abs(y))) / ulp - mpmath.mpf(0.5))
        scored.append((distance, x))
    scored.sort()
    return [x for _, x in scored[:keep]]


def table():
    rng = random.Random(24)
    lines = ["# function argument expected (bits of doubles, hex); written by rounded_functions.py table"]
    for name in FUNCTIONS:
        xs = edge_arguments(name) + hardest(name, rng, 20000, 60) + arguments(name, rng, 1500)
        for x in xs:
            lines.append("%s %016x %016x" % (name, bits_of(x), bits_of(expected(name, x))))
    return "\n".join(lines) + "\n"


def same(a, b):
    return bits_of(a) == bits_of(b) or (math.isnan(a) and math.isnan(b))


def measure(driver, count):
    rng = random.Random(2027)
    for name in FUNCTIONS:
        xs = arguments(name, rng, count)
        text = "".join("%s %016x\n" % (name, bits_of(x)) for x in xs)
        out = subprocess.run([driver], input=text, capture_output=True, text=True, check=True).stdout.split("\n")
        ours = libm = changed = 0
        for x, line in zip(xs, out):
            mine, theirs = (double_of(int(word, 16)) for word in line.split())
            want = expected(name, x)
            ours += not same(mine, want)
            libm += not same(theirs, want)
            changed += not same(mine, theirs)
        print("%-4s %d arguments: engine's %d wrong, C library's %d wrong, %d differ" % (name, count, ours, libm, changed))


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "constants":
        sys.stdout.write(constants_header())
    elif command == "check-constants":
        with open(sys.argv[2]) as header:
            if header.read() != constants_header():
                sys.exit("%s is not what `rounded_functions.py constants` writes" % sys.argv[2])
    elif command == "table":
        sys.stdout.write(table())
    elif command == "measure":
        measure(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
