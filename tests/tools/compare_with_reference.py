#!/usr/bin/env python3
"""Differential test of reckoner-calc against the reference model.

    compare_with_reference.py TOOL [COUNT] [--seed N] [--show N]

Generates COUNT expressions (seeded, so a run is repeatable), calculates them with
TOOL in every output mode, angle unit and decimal separator, and prints every line
where the tool and the model disagree.  Exit status 1 when any line disagrees.
"""

import argparse
import math
import os
import random
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_model as model  # noqa: E402

FUNCTIONS = ["SQRT", "ROOT", "SQR", "FAC", "SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN", "LN", "LOG"]

# Hand-picked texts for the boundaries the random generator would rarely reach.
FIXED_CASES = [
    "", "2+3", "1/3", "2/3", "1E10", "12345678901", "0.0001", "0.00001", "2^3-8",
    "1234567890.5", "-1234567890.5", "123456789.05", "0.00012345678905", "9999999999.5",
    "99999.999995", "0.000099999999995", "1.5", "1234.5", "-0.000125", "255.5", "-0.5",
    "-1.5", "2147483647.4", "-2147483647.4", "2147483647.5", "-2147483647.5",
    "2147483646.5", "-2147483646.5", "0.49999999999999994", "-0.49999999999999994",
    "4294967295", "3000000000", "$80000000", "$7FFFFFFF", "$FFFFFFFF", "$ff", "$0",
    "#" + "1" * 32, "#1" + "0" * 31, "#" + "1" * 33, "#", "$", "$G", "$123456789",
    "1E308*10", "1/(1E308*10)", "1E400", "-1E400", "1E-400", "1E-320", "4.9E-324",
    "2.4703282292062327E-324", "2.4703282292062328E-324", "1.7976931348623157E308",
    "1.7976931348623158E308", "1.7976931348623159E308", "2.2250738585072011E-308",
    "2.2250738585072014E-308", "SQR(1E200)", "10^400", "10^308", "10^(-400)", "0.5^1E400",
    "1E200*1E200", "(1E400)^0", "1/(SQR(1E200)-SQR(1E200))", "SQRT(SQR(1E200)-SQR(1E200))",
    "FAC(SQR(1E200)-SQR(1E200))", "ASIN(SQR(1E200)-SQR(1E200))", "TAN(SQR(1E200)-SQR(1E200))",
    "LN(SQR(1E200)-SQR(1E200))", "(SQR(1E200)-SQR(1E200))^2", "FAC(1E400)", "SQRT(1E400)",
    "SIN(1E400)", "LN(1E400)", "ATAN(1E400)", "2^1E400", "0^1E400", "0^(-1E400)",
    "FAC(0)", "FAC(1)", "FAC(170)", "FAC(171)", "FAC(2.5)", "FAC(-1)", "FAC(1E20)",
    "FAC(170.0000001)", "FAC(169.9999999)", "FAC(3.0000001)", "FAC(4.9999999)",
    "FAC(5.0000001)", "FAC(5.0000005)", "FAC(4.9999995)", "FAC(-0)", "FAC(-0.0000001)",
    "FAC(0.0000004)", "FAC(0.0000005)", "FAC(22)", "FAC(25)", "FAC(100)", "FAC(69)",
    "SIN(30)", "SIN(180)", "SIN(-1800)", "SIN(1800)", "SIN(1800.1)", "SIN(2000)",
    "SIN(2000.0000001)", "SIN(31.4159265359)", "SIN(31.41592653590001)",
    "SIN(31.415926535899998)", "SIN(10*PI)", "SIN(-10*PI)", "COS(10*PI)", "TAN(10*PI)",
    "SIN(PI)", "SIN(2*PI)", "SIN(3*PI)", "COS(PI/2)", "COS(90)", "COS(100)", "COS(-90)",
    "TAN(90)", "TAN(-90)", "TAN(270)", "TAN(1710)", "TAN(-1710)", "TAN(1790)", "TAN(45)",
    "TAN(100)", "TAN(300)", "TAN(PI/2)", "TAN(3*PI/2)", "TAN(PI*1.5)", "TAN(1.5707963267949)",
    "ASIN(1)", "ASIN(-1)", "ASIN(0.5)", "ASIN(1.0000001)", "ACOS(1)", "ACOS(-1)", "ACOS(0)",
    "ACOS(0.5)", "ATAN(1)", "ATAN(-1)", "ATAN(-0)", "ASIN(-0)", "LN(0)", "LN(1)", "LN(E)",
    "LOG(1000)", "LOG(-1)", "LOG(0)", "SQRT(0)", "SQRT(-0)", "SQRT(-1)", "ROOT(2)",
    "SQRT(2)^2", "E", "PI", "E^2", "pi", "Pi", "-0", "-(0)", "0*(-1)", "-0*1", "(-0)^2",
    "0^2", "0^0", "0^(-1)", "(-2)^2", "(-2)^", "2^0.5", "2^3^2", "(2^3)^2", "2^(3^2)",
    "2^3*4", "-2^2", "-2*3", "-2+3", "+2", "8-2-1", "8/2/2", "2*-3", "2^-1", "2+-3", "--2",
    "2PI", "2(3)", "2PIE", "EXP(1)", "E(2)", "SIN30", "SIN 30", "sin(30)", "SiN(30)",
    "((((((((((1))))))))))", "(((((((((((1)))))))))))", "(1)+(2)+(3)+(4)+(5)+(6)+(7)",
    "SQRT(" * 10 + "4" + ")" * 10, "SQRT(" * 11 + "4" + ")" * 11,
    "(" * 12 + "1", "(" * 11, "(" * 10 + "1", "SIN(" * 11,
    "(2", "()", "(", "2)", ")", "*2", "2+", "2*", "2^", "1/0", "1/(2-2)", "1/(-0)",
    "SIN(30", "SQRT()", "SIN(X)", "SIN()", "12", "12.", ".5", "0005", "1.5E3", "2E-5",
    "2E", "2E+", "1E+X", ".", "1.2.3", "1E5.5", "1.E5", "1E05", "1e5", "1e+5", "1.5e-3",
    "1" * 40, "1" * 41, "0." + "0" * 37 + "1", "0." + "0" * 38 + "1", "1E" + "0" * 38,
    ";comment", ";", "; 1+2", " ;1", "1,5+1", "1,5", "1.5,5", ",5", "2,", "1;2",
    " ", "\t", "  \t ", " 1 + 2 ", "1 2", "1   2", "1\t2", "\t1 2", "1 \t 2", "$F F",
    "# 1", "12 .5", "1 E5", "E 2", "a b", "PI 2", "SIN (30)", "1 +2", "$ FF", "SQR (2)",
    "1" + " " * 10 + "+2", "x", "?", "@", "1+?", "1!", "2**3", "2//3", "2^^3", "+", "-",
    "+-", "(+2)", "(-2)", "SIN(-30)", "SQRT(+4)", "2*(-3)", "2^(-1)",
]


class Gen:
    def __init__(self, rnd):
        self.r = rnd

    def case(self, s):
        r = self.r.random()
        if r < 0.6:
            return s
        if r < 0.8:
            return s.lower()
        return "".join(c.lower() if self.r.random() < 0.5 else c for c in s)

    def digits(self, lo, hi):
        return "".join(self.r.choice("0123456789") for _ in range(self.r.randint(lo, hi)))

    def decimal(self):
        r = self.r
        kind = r.randint(0, 16)
        if kind == 0:
            return str(r.randint(0, 10))
        if kind == 1:
            return self.digits(1, 12)
        if kind == 2:
            return self.digits(1, 6) + "." + self.digits(0, 8)
        if kind == 3:
            return "." + self.digits(1, 8)
        if kind == 4:
            return self.digits(1, 3) + r.choice([".", ""]) + self.digits(0, 3) + r.choice("Ee") + \
                r.choice(["", "+", "-"]) + self.digits(1, 3)
        if kind == 5:   # near ties of the 10/11 digit roundings
            base = self.digits(10, 11)
            return base.lstrip("0") + ".5" if r.random() < 0.5 else "0.000" + base + "5"
        if kind == 6:
            return r.choice(["1E308", "1.7976931348623157E308", "1.8E308", "1E-308", "1E-320",
                             "5E-324", "1E-330", "2.5E-324", "9E307", "1E300", "1E-300"])
        if kind == 7:   # malformed and overlong
            return r.choice([".", "1.2.3", "2E", "2E+", "1E-", "..5", "1..", self.digits(41, 45),
                             "0." + self.digits(38, 39), self.digits(2, 3) + "E" + self.digits(36, 38)])
        if kind == 8:
            return r.choice(["90", "180", "270", "45", "30", "60", "360", "1800", "1710", "100",
                             "200", "300", "2000", "0.5", "1", "170", "171", "0"])
        if kind == 9:
            return str(r.randint(0, 200)) + r.choice(["", ".0000001", ".9999999", ".5", ".0000005",
                                                       ".0000004", ".9999995", ".9999996"])
        if kind == 10:
            return str(r.randint(1, 9)) + "E" + str(r.randint(-330, 330))
        if kind == 11:
            return self.digits(1, 10) + "." + self.digits(1, 30)
        if kind == 12:
            return str(r.randint(2147483640, 2147483650)) + r.choice(["", ".5", ".4", ".6",
                                                                     ".49999999", ".50000001"])
        if kind == 13:
            return repr(r.uniform(-1, 1)).lstrip("-")
        if kind == 14:
            return repr(r.random() * 10 ** r.randint(-12, 12)).upper().replace("+", "")
        if kind == 15:
            return "0" * r.randint(1, 5) + self.digits(1, 4)
        return self.digits(1, 4) + "." + self.digits(1, 4) + "E" + str(r.randint(-20, 20))

    def literal(self):
        r = self.r
        if r.random() < 0.5:
            n = r.choice([1, 2, 4, 7, 8, 8, 8, 9, 0])
            return "$" + self.case("".join(r.choice("0123456789ABCDEF") for _ in range(n)))
        n = r.choice([1, 3, 8, 16, 31, 32, 32, 33, 0])
        return "#" + "".join(r.choice("01") for _ in range(n))

    def atom(self, depth):
        r = self.r
        x = r.random()
        if x < 0.45:
            return self.decimal()
        if x < 0.55:
            return self.literal()
        if x < 0.65:
            return self.case(r.choice(["PI", "E"]))
        if x < 0.90 and depth > 0:
            return self.case(r.choice(FUNCTIONS)) + "(" + self.expr(depth - 1) + ")"
        if depth > 0:
            return "(" + self.expr(depth - 1) + ")"
        return self.decimal()

    def power(self, depth):
        a = self.atom(depth)
        if self.r.random() < 0.15:
            a += "^" + self.atom(depth)
        return a

    def term(self, depth):
        s = self.power(depth)
        for _ in range(self.r.choice([0, 0, 0, 1, 1, 2])):
            s += self.r.choice("*/") + self.power(depth)
        return s

    def expr(self, depth):
        s = self.r.choice(["", "", "", "-", "+"]) + self.term(depth)
        for _ in range(self.r.choice([0, 0, 1, 1, 2, 3])):
            s += self.r.choice("+-") + self.term(depth)
        return s

    def spaced(self, s):
        out = []
        for c in s:
            if self.r.random() < 0.08:
                out.append(self.r.choice([" ", " ", "\t", "  ", " \t"]))
            out.append(c)
        if self.r.random() < 0.1:
            out.append(self.r.choice([" ", "\t"]))
        return "".join(out)

    def mutate(self, s):
        r = self.r
        junk = "0123456789.,+-*/^()$#EePpIiSsQqRrTtAaCcOoNnLlGgFfXx;!?@ \t"
        s = list(s)
        for _ in range(r.randint(1, 3)):
            op = r.randint(0, 2)
            i = r.randint(0, len(s))
            if op == 0:
                s.insert(i, r.choice(junk))
            elif op == 1 and s:
                del s[min(i, len(s) - 1)]
            elif s:
                s[min(i, len(s) - 1)] = r.choice(junk)
        return "".join(s)

    def boundary(self):
        r = self.r
        k = r.randint(0, 6)
        if k == 0:      # nesting around the limit
            n = r.randint(8, 12)
            if r.random() < 0.5:
                return "(" * n + self.decimal() + ")" * n
            fs = [self.case(r.choice(FUNCTIONS)) + "(" for _ in range(n)]
            return "".join(fs) + self.decimal() + ")" * n
        if k == 1:      # trig near multiples of quarter turns, in each unit's terms
            q = r.randint(-21, 21)
            unit = r.choice(["90", "100", "PI/2", "(PI/2)", "1.57079632679"])
            tail = r.choice(["", "+1E-13", "-1E-13", "+1E-9", "*1.0000000000000002"])
            return self.case(r.choice(["SIN", "COS", "TAN"])) + "(" + str(q) + "*" + unit + tail + ")"
        if k == 2:      # long sums up to and past the length limit
            s = self.term(1)
            while len(s) < r.randint(200, 270):
                s += r.choice("+-*") + self.atom(0)
            return s
        if k == 3:
            return self.case(r.choice(["ASIN", "ACOS"])) + "(" + r.choice(
                ["1", "-1", "0", "0.5", "-0.5", "0.9999999999999999", "-0.9999999999999999",
                 "1.0000000000000002", "1E-300", "SIN(" + self.decimal() + ")"]) + ")"
        if k == 4:      # powers: zero and negative bases, big exponents
            base = r.choice(["0", "(-0)", "(-2)", "2", "10", "E", "0.5", "1E308", self.decimal()])
            ex = r.choice(["0", "(-1)", "2", "0.5", "400", "308", "(-400)", "1E400", self.decimal()])
            return base + "^" + ex
        if k == 5:
            return self.case(r.choice(["LN", "LOG", "SQRT", "ROOT", "FAC"])) + "(" + \
                r.choice(["0", "-0", "-1", "1E-320", "1E308", self.decimal(), "-" + self.decimal()]) + ")"
        return r.choice(FIXED_CASES)

    def text(self):
        r = self.r
        x = r.random()
        if x < 0.15:
            s = self.boundary()
        else:
            s = self.expr(r.randint(0, 3))
        if r.random() < 0.25:
            s = self.spaced(s)
        if r.random() < 0.2:
            s = self.mutate(s)
        if r.random() < 0.05:
            s = s.replace(".", ",")
        return s


def full_double(rnd, lo_exp, hi_exp):
    """A random double with all 53 bits used, as its shortest decimal text."""
    m = rnd.getrandbits(52) | (1 << 52)
    return repr(math.ldexp(m, rnd.randint(lo_exp, hi_exp) - 52))


def tie_text(rnd, digits):
    """A decimal text that is, or is next to, a tie of rounding to `digits` digits."""
    k = rnd.randint(0, 7)
    while True:
        t = rnd.randrange(10 ** digits // 5 ** k // 10, 10 ** (digits + 1) // 5 ** k)
        n = t * 5 ** k
        if len(str(n)) == digits + 1 and n % 10 == 5 and t < 2 ** 53:
            break
    value = Fraction(t, 2 ** k) * Fraction(10) ** rnd.randint(-12, 12)
    x = float(value)
    nudge = rnd.choice([0, 0, 1, -1])
    if nudge:
        x = math.nextafter(x, nudge * math.inf)
    return repr(x) if nudge or float(value) != value else _exact_decimal(value)


def _exact_decimal(q):
    d = Decimal(q.numerator) / Decimal(q.denominator)
    s = format(d.normalize(), "f")
    return s if len(s) <= 40 else repr(float(q))


def conversion_text(rnd):
    """Decimal texts that are hard to convert: near midpoints, long, at the range ends."""
    k = rnd.randint(0, 5)
    if k == 0:      # an integer midpoint between two large doubles, or next to it
        e = rnd.randint(54, 120)
        m = rnd.getrandbits(52) | (1 << 52)
        mid = (2 * m + 1) << (e - 53)
        return str(mid + rnd.choice([0, 0, 1, -1]))
    if k == 1:      # many digits
        return "".join(rnd.choice("0123456789") for _ in range(rnd.randint(17, 25))) + \
            "E" + str(rnd.randint(-340, 290))
    if k == 2:
        return full_double(rnd, -1074, -1000)
    if k == 3:
        return full_double(rnd, 1000, 1023)
    if k == 4:
        return repr(rnd.random())[:rnd.randint(3, 19)] + "E" + str(rnd.randint(-325, 309))
    return "0." + "0" * rnd.randint(0, 10) + "".join(rnd.choice("0123456789")
                                                      for _ in range(rnd.randint(15, 27)))


def midpoint_text(rnd):
    """A decimal of 16 to 39 significant digits next to the midpoint of two doubles."""
    x = float(full_double(rnd, rnd.choice([-60, -1022, 0]), rnd.choice([60, 1023, 0])))
    x = abs(x)
    mid = Fraction(x) + Fraction(math.ulp(x)) / 2
    d = Decimal(mid.numerator) / Decimal(mid.denominator) if mid.denominator != 1 else Decimal(mid.numerator)
    digits, exp = d.as_tuple().digits, d.as_tuple().exponent
    n = rnd.randint(16, 36)
    keep = "".join(map(str, digits[:n]))
    e = exp + len(digits) - n
    if rnd.random() < 0.5 and len(digits) > n:
        keep = str(int(keep) + 1)      # just above the midpoint instead of just below
    elif len(digits) <= n:
        keep += rnd.choice(["", "1"])  # the midpoint itself, or just above it
        e -= len(keep) - len("".join(map(str, digits[:n])))
    text = keep + "E" + str(e)
    return text if len(text) <= 40 else repr(x)


def near_tie_text(rnd):
    """The double nearest a tie of the 10- or 11-digit rounding, anywhere in the range."""
    digits = rnd.choice([10, 11])
    head = str(rnd.randrange(10 ** (digits - 1), 10 ** digits))
    tail = rnd.choice(["5", "5", "49999999", "50000001", "4999999999999", "5000000000001"])
    return head + tail + "E" + str(rnd.randint(-330, 300))


def amplified(text, angle):
    """text minus the model's double for it: the model gives 0, any difference of the
    tool in the last bit of the value shows."""
    code, v = model.evaluate_text(text, angle)
    if code or v == 0:
        return None
    r = repr(v)
    out = "(" + text + ")-(" + r + ")"
    if len(out) > 255 or model.evaluate_text(out, angle)[0]:
        return None
    return out


def double_rounding_text(rnd):
    """a op b whose result rounded to 64 bits and then to 53 differs from the result
    rounded once: the texts where a 53-bit unit and the engine's unit disagree."""
    for _ in range(20000):
        op = rnd.choice("+-*/")
        a = float(full_double(rnd, -20, 20))
        if op in "+-":
            # |b| is half an ulp of a, off by a little: only the 64-bit step makes a tie
            ulp = math.ulp(a)
            b = ulp / 2 + rnd.choice([1, -1]) * ulp * 2.0 ** -rnd.randint(11, 12)
            b = math.copysign(b, a) if op == "+" else -math.copysign(b, a)
        else:
            b = float(full_double(rnd, -20, 20))
        try:
            once = {"+": a + b, "-": a - b, "*": a * b, "/": a / b}[op]
        except ZeroDivisionError:
            continue
        if model.dop(a, op, b) != once:
            rb = repr(b)
            return repr(a) + op + ("(" + rb + ")" if rb.startswith("-") else rb)
    return "1+1"


def function_text(rnd):
    """One function or operator applied to full-precision operands inside its domain."""
    f = rnd.choice(FUNCTIONS + ["*", "/", "+", "-", "^", "^", "E", "PI"])
    if f in ("SIN", "COS", "TAN"):
        a = repr(rnd.uniform(-1, 1) * rnd.choice([180.0, 1800.0, 31.4, 3.2, 200.0, 2000.0, 1.0]))
    elif f in ("ASIN", "ACOS"):
        a = repr(rnd.uniform(-1, 1) * rnd.choice([1, 1, 1e-3, 1e-9]))
    elif f == "ATAN":
        a = full_double(rnd, -30, 60)
    elif f == "FAC":
        a = str(rnd.randint(0, 170))
    elif f in ("LN", "LOG", "SQRT", "ROOT", "SQR"):
        a = full_double(rnd, -1074 if f != "SQR" else -600, 1023 if f != "SQR" else 511)
    elif f in ("E", "PI"):
        return f
    else:
        a = full_double(rnd, -40, 40)
        b = full_double(rnd, -40, 40)
        if f == "^":
            b = repr(rnd.uniform(-50, 50))
        if b.startswith("-"):
            b = "(" + b + ")"
        return a + f + b
    if a.startswith("-") and rnd.random() < 0.5:
        a = "(" + a + ")"
    return f + "(" + a + ")"


def generate(count, seed):
    rnd = random.Random(seed)
    g = Gen(rnd)
    texts = [t for t in FIXED_CASES if t]
    while len(texts) < count:
        x = rnd.random()
        if x < 0.55:
            t = g.text()
        elif x < 0.65:
            t = tie_text(rnd, rnd.choice([10, 11]))
        elif x < 0.75:
            t = rnd.choice([conversion_text, midpoint_text, near_tie_text])(rnd)
            if rnd.random() < 0.3:
                t = amplified(t, 0) or t
        else:
            if x < 0.8:
                t = double_rounding_text(rnd)
            elif x < 0.9:
                t = function_text(rnd)
            else:
                t = g.expr(rnd.randint(0, 2))
            a = amplified(t, rnd.randint(0, 2))
            if a:
                texts.append(a)
        if t and "\r" not in t and "\n" not in t:
            texts.append(t)
    return texts[:count]


def as_file_line(text):
    """What the file reader calculates for one line: long lines are cut."""
    if len(text) >= 256:
        return text[:15] + " >>"
    return text


def run_tool(tool, path, output, angle, sep):
    cmd = [tool, "--output", str(output), "--angle", str(angle)]
    if sep == ",":
        cmd += ["--decimal-separator", ","]
    cmd += ["-f", path]
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return res.stdout.decode("latin-1").split("\n")[:-1]


def check_refusal(tool):
    """Texts given as arguments are refused beyond 255 characters; at 255 they count."""
    problems = []
    for n in (255, 256, 300):
        text = ("1+" * n)[:n - 1] + "1"
        res = subprocess.run([tool, "--", text], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        got = res.stdout.decode("latin-1").rstrip("\n")
        want = model.results_line(text) or ""
        if got != want:
            problems.append((text, got, want))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tool")
    ap.add_argument("count", type=int, nargs="?", default=5000)
    ap.add_argument("--seed", type=int, default=20240531)
    ap.add_argument("--show", type=int, default=40, help="disagreements printed per mode")
    args = ap.parse_args()

    texts = generate(args.count, args.seed)
    lines = [as_file_line(t) for t in texts]
    fd, path = tempfile.mkstemp(suffix=".txt")
    with os.fdopen(fd, "w", encoding="latin-1", newline="\n") as f:
        for t in texts:
            f.write(t + "\n")
    total = 0
    try:
        for sep in (".", ","):
            for angle in range(3):
                for output in range(4):
                    got = run_tool(args.tool, path, output, angle, sep)
                    want = [model.results_line(t, angle, output, sep) for t in lines]
                    want = [w for w in want if w is not None]
                    bad = [(i, g, w) for i, (g, w) in enumerate(zip(got, want)) if g != w]
                    if len(got) != len(want):
                        print("output %d angle %d sep %s: %d lines from the tool, %d expected"
                              % (output, angle, sep, len(got), len(want)))
                        total += 1
                    for i, g, w in bad[:args.show]:
                        print("output %d angle %d sep %s\n  tool:  %r\n  model: %r"
                              % (output, angle, sep, g, w))
                    if len(bad) > args.show:
                        print("  ... %d more in this mode" % (len(bad) - args.show))
                    total += len(bad)
                    print("output %d angle %d sep %s: %d lines, %d disagree"
                          % (output, angle, sep, len(want), len(bad)), file=sys.stderr)
    finally:
        os.unlink(path)
    for text, got, want in check_refusal(args.tool):
        print("argument of %d characters\n  tool:  %r\n  model: %r" % (len(text), got, want))
        total += 1
    print("%d texts, %d disagreements" % (len(texts), total))
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
