"""Independent model of the Reckoner expression engine and of the results-line rules.

The engine's numbers are doubles whose arithmetic runs on an x87-style unit: an
operation between two stored doubles is carried out exactly, rounded to a 64-bit
significand (nearest-even, practically unbounded exponent) and rounded again to a
double (nearest-even, with overflow and subnormals) where the value is stored or
handed to a library function.  Fractions make both roundings exact here, so the
model does not depend on the host's floating-point unit.

Entry points:
    results_line(text, angle_mode, output_mode, decimal_separator) -> str | None
    calculate(text, angle_mode, output_mode) -> (code, result_text | None)
"""

import math
import re
from decimal import Decimal
from fractions import Fraction
from functools import lru_cache

import mpmath

MESSAGES = {
    1: "Invalid option(s)",
    2: ") expected",
    3: "Expression expected",
    4: "Error in number",
    5: "Error in hex number",
    6: "Error in binary number",
    7: "Term expected",
    8: "+, - or term expected",
    9: "Expression expected",
    10: "Term expected",
    11: "Power expected",
    12: "Factor expected",
    13: "Extra character(s) or line too long",
    14: "Result too large for hexadecimal or binary output",
    15: "Extra space character(s)",
    16: "Floating point overflow, range: [1.7E-308, 1.7E+308]",
    17: "Invalid floating point operation",
    18: "Division by 0",
    19: "Expression < 0",
    20: "Expression <= 0",
    21: "Expression outside range [-1800, 1800]",
    22: "Expression outside range [-10*pi, 10*pi]",
    23: "Expression outside range [-2000, 2000]",
    24: "Expression outside range [-1, 1]",
    25: "Expression < 0",
    26: "Expression with non-zero fraction",
    27: "Expression too large, range: [0, 170]",
    28: "Ground component < 0",
    29: "Exponent <= 0 while ground = 0",
    30: "Expression nesting > 10",
    31: "Error should not occur, please contact author",
}

MAX_TEXT = 255

ENGINE_PI = float.fromhex("0x1.921fb54442eeap+1")      # the double nearest 3.14159265359
INV_PI = float.fromhex("0x1.45f306dc9c709p-2")         # 0.3183098861837697
assert ENGINE_PI == 3.14159265359 and INV_PI == 0.3183098861837697

ANGLE_FACTORS = {0: 180.0, 1: ENGINE_PI, 2: 200.0}

_INF = math.inf
_NAN = math.nan

# ---------------------------------------------------------------------------
# Exact roundings.  An "extended" value is a Fraction (finite, non-zero, already
# rounded to 64 significant bits) or a float for a signed zero, an infinity or a NaN,
# so that zero signs and NaN propagation follow the hardware.


def _round_positive(num, den, bits, min_quantum_exp=None):
    """Round num/den (> 0) to `bits` significant bits, nearest-even; returns (m, exp)."""
    e = num.bit_length() - den.bit_length()
    if (num << max(0, -e)) < (den << max(0, e)):
        e -= 1
    q = e - (bits - 1)
    if min_quantum_exp is not None and q < min_quantum_exp:
        q = min_quantum_exp
    if q >= 0:
        n2, d2 = num, den << q
    else:
        n2, d2 = num << -q, den
    m, r = divmod(n2, d2)
    if 2 * r > d2 or (2 * r == d2 and m & 1):
        m += 1
    return m, q


def _r64(x):
    """Round an exact non-zero Fraction to the 64-bit significand."""
    neg = x < 0
    m, q = _round_positive(abs(x.numerator), x.denominator, 64)
    v = Fraction(m) * (Fraction(2) ** q) if q < 0 else Fraction(m << q)
    return -v if neg else v


def to_double(x):
    """Store an extended value into a double."""
    if isinstance(x, float):
        return x
    neg = x < 0
    m, q = _round_positive(abs(x.numerator), x.denominator, 53, -1074)
    if m == 0:
        return -0.0 if neg else 0.0
    if m.bit_length() + q > 1024:
        return -_INF if neg else _INF
    v = math.ldexp(m, q)
    return -v if neg else v


def _ext(x):
    """A double (or extended value) as an operand of the extended unit."""
    if isinstance(x, float):
        if x == 0 or not math.isfinite(x):
            return x
        return Fraction(x)
    return x


def _proxy(x):
    """With a zero or non-finite operand only the sign of a finite one matters."""
    if isinstance(x, Fraction):
        return 1.0 if x > 0 else -1.0
    return x


def xop(a, op, b):
    """a op b in the extended unit (exact, then rounded to 64 bits)."""
    a = _ext(a)
    b = _ext(b)
    if isinstance(a, Fraction) and isinstance(b, Fraction):
        if op == "+":
            r = a + b
        elif op == "-":
            r = a - b
        elif op == "*":
            r = a * b
        else:
            r = a / b
        if r == 0:
            return 0.0              # x - x is +0 when rounding to nearest
        return _r64(r)
    if op in "+-":
        if isinstance(a, Fraction) and b == 0:
            return a
        if isinstance(b, Fraction) and a == 0:
            return b if op == "+" else -b
    pa, pb = _proxy(a), _proxy(b)
    try:
        if op == "+":
            return pa + pb
        if op == "-":
            return pa - pb
        if op == "*":
            return pa * pb
        return pa / pb
    except ZeroDivisionError:
        if pa == 0 or math.isnan(pa):
            return _NAN
        return math.copysign(_INF, pa) * math.copysign(1.0, pb)


def dop(a, op, b):
    """a op b between doubles, stored as a double."""
    return to_double(xop(a, op, b))


def exact_gt(x, k, factor):
    """x > k * factor with the product held exactly, as the extended unit does."""
    if math.isnan(x):
        return False
    if math.isinf(x):
        return x > 0
    return Fraction(x) > k * Fraction(factor)


# ---------------------------------------------------------------------------
# Library functions: sqrt as IEEE has it, and sin, atan, exp and log correctly rounded, as the
# engine's own are; special values as a C library with masked exceptions gives them.


def _nearest_double(value):
    sign, man, exp, _ = value._mpf_
    return to_double((-1) ** sign * Fraction(man) * Fraction(2) ** exp)


@lru_cache(maxsize=4096)
def correctly_rounded(name, x):
    """mpmath's name(x) for a finite double x, rounded once to the nearest double."""
    function = getattr(mpmath, name)
    for bits in (300, 600):
        results = set()
        for extra in (0, 20):
            with mpmath.workprec(bits + extra):
                results.add(_nearest_double(function(mpmath.mpf(x))))
        if len(results) == 1:
            return results.pop()
    raise ArithmeticError("%s(%r) is too close to a midpoint between doubles" % (name, x))


def c_sqrt(x):
    if math.isnan(x) or x < 0:
        return _NAN
    return math.sqrt(x)


def c_log(x):
    if math.isnan(x) or x < 0:
        return _NAN
    if x == 0:
        return -_INF
    if math.isinf(x):
        return x
    return correctly_rounded("log", x)


def c_exp(x):
    if math.isnan(x):
        return x
    if math.isinf(x):
        return x if x > 0 else 0.0
    if x > 710:
        return _INF
    if x < -746:
        return 0.0
    return correctly_rounded("exp", x)


def c_sin(x):
    if not math.isfinite(x):
        return _NAN
    if x == 0:
        return x
    return correctly_rounded("sin", x)


def c_atan(x):
    if math.isnan(x):
        return x
    if math.isinf(x):
        with mpmath.workprec(300):
            return math.copysign(_nearest_double(mpmath.pi / 2), x)
    if x == 0:
        return x
    return correctly_rounded("atan", x)


def strtod(text):
    """Value of a decimal number text (scanner-validated); out-of-range as strtod gives."""
    return float(text)


_NUMBER_RE = re.compile(r"(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:E[+-]?[0-9]+)?\Z")


def strtod_takes_whole(text):
    return _NUMBER_RE.match(text) is not None


def c_format_f6(x):
    """'%15f' of a double: exact value rounded half-even to six decimals, like glibc."""
    if math.isnan(x):
        return ("-nan" if math.copysign(1.0, x) < 0 else "nan").rjust(15)
    if math.isinf(x):
        return ("-inf" if x < 0 else "inf").rjust(15)
    return ("%.6f" % x).rjust(15)


def c_strtod_prefix(text):
    s = text.strip(" ")
    low = s.lower()
    if low.lstrip("+-") in ("inf", "nan"):
        return float(low)
    return float(s)


# ---------------------------------------------------------------------------
# Numeric routines of the evaluator.


def round_to_six_decimals(x):
    return c_strtod_prefix(c_format_f6(x))


def sine_of_angle(x, A):
    if math.isfinite(x):
        fx = Fraction(x)
        fa = Fraction(A)
        for k in range(-10, 11):
            if fx == k * fa:
                return 0.0
    return c_sin(to_double(xop(xop(ENGINE_PI, "/", A), "*", x)))


def arc_sine_to_angle(x, A):
    if -1 < x < 1:
        inner = to_double(xop(1.0, "-", xop(x, "*", x)))
        q = to_double(xop(x, "/", c_sqrt(inner)))
        return to_double(xop(xop(c_atan(q), "*", INV_PI), "*", A))
    if x == 1:
        return dop(0.5, "*", A)
    if x == -1:
        return dop(-0.5, "*", A)
    return 0.0


def factorial(x):
    n = round_to_six_decimals(x)
    p = 1.0
    i = 1
    while i <= n:
        p = xop(p, "*", float(i))
        i += 1
    return to_double(p)


def power_of(b, e):
    if b == 0.0:
        return 0.0
    return c_exp(to_double(xop(c_log(b), "*", e)))


def hex_literal_value(text):
    acc = 0
    for ch in text[1:]:
        acc = (acc << 4) | int(ch, 16)
    acc &= 0xFFFFFFFF
    return float(acc - (1 << 32) if acc & 0x80000000 else acc)


def binary_literal_value(text):
    acc = 0
    for ch in text[1:]:
        acc = (acc << 1) | (ch == "1")
    acc &= 0xFFFFFFFF
    return float(acc - (1 << 32) if acc & 0x80000000 else acc)


# ---------------------------------------------------------------------------
# Normalization.

_NUMBER_CHARS = frozenset("0123456789abcdefABCDEF.$#")


def normalize(text):
    """Returns (text without white space, 0) or (None, 15)."""
    t = list(text)
    while True:
        if " " in t:
            p = t.index(" ")
        elif "\t" in t:
            p = t.index("\t")
        else:
            return "".join(t), 0
        if p == len(t) - 1:
            del t[p]
            continue
        if p > 0 and t[p - 1] in _NUMBER_CHARS and t[p + 1] in _NUMBER_CHARS:
            return None, 15
        del t[p]


# ---------------------------------------------------------------------------
# Grammar and evaluation.  Trees are tuples:
#   ("num", text)  ("op", operator, left, right)  ("fn", name, argument)

_FUNCTION_NAMES = ("SQRT(", "ROOT(", "SQR(", "FAC(", "SIN(", "COS(", "TAN(",
                   "ASIN(", "ACOS(", "ATAN(", "LN(", "LOG(")
_DIGITS = "0123456789"
_HEX_DIGITS = "0123456789ABCDEF"


class _Engine:
    def __init__(self, work, angle_factor):
        self.t = "".join(chr(ord(c) - 32) if "a" <= c <= "z" else c for c in work) + " "
        self.length = len(self.t) - 1
        self.pos = 0                # ScanPosition - 1
        self.depth = 0
        self.err = 0
        self.A = angle_factor
        self.overflow = False

    def cur(self):
        return self.t[self.pos] if self.pos < len(self.t) else " "

    # -- evaluation ---------------------------------------------------------

    def evaluate(self, node):
        v = self._value(node)
        if not math.isfinite(v):
            self.overflow = True
        return v

    def _value(self, node):
        kind = node[0]
        A = self.A
        if kind == "num":
            text = node[1]
            if text == "PI":
                return ENGINE_PI
            if text == "E":
                return c_exp(1.0)
            if text[0] == "$":
                return hex_literal_value(text)
            if text[0] == "#":
                return binary_literal_value(text)
            return strtod(text)
        if kind == "op":
            left = self.evaluate(node[2])
            right = self.evaluate(node[3])
            if node[1] == "^":
                return power_of(left, right)
            return dop(left, node[1], right)
        name = node[1]
        v = self.evaluate(node[2])
        if name in ("SQRT", "ROOT"):
            return c_sqrt(v)
        if name == "SQR":
            return dop(v, "*", v)
        if name == "FAC":
            return factorial(v)
        if name == "SIN":
            return sine_of_angle(v, A)
        if name == "COS":
            return sine_of_angle(dop(v, "+", 0.5 * A), A)
        if name == "TAN":
            return dop(sine_of_angle(v, A), "/", sine_of_angle(dop(v, "+", 0.5 * A), A))
        if name == "ASIN":
            return arc_sine_to_angle(v, A)
        if name == "ACOS":
            return dop(arc_sine_to_angle(-v, A), "+", 0.5 * A)
        if name == "ATAN":
            return to_double(xop(xop(c_atan(v), "*", INV_PI), "*", A))
        if name == "LN":
            return c_log(v)
        if name == "LOG":
            return dop(c_log(v), "/", c_log(10.0))
        if name == "+":
            return v
        return -v

    # -- grammar --------------------------------------------------------------

    def parse_expression(self):
        tree = self.parse_sum()
        if self.pos == 0:
            self.err = 9
            return None
        if tree is not None and self.pos < self.length:
            self.err = 13
        return tree

    def parse_sum(self):
        self.depth += 1
        if self.depth > 11:
            self.err = 30
            self.pos += 1
            return None
        c = self.cur()
        if c in "+-":
            self.pos += 1
            mark = self.pos
            term = self.parse_term()
            if term is None:
                if self.pos == mark:
                    self.err = 10
                return None
            tree = ("fn", c, term)
        else:
            tree = self.parse_term()
            if tree is None:
                return None
        while self.cur() in "+-":
            op = self.cur()
            self.pos += 1
            mark = self.pos
            term = self.parse_term()
            if term is None:
                if self.pos == mark:
                    self.err = 10
                return None
            tree = ("op", op, tree, term)
        self.depth -= 1
        return tree

    def parse_term(self):
        tree = self.parse_power()
        if tree is None:
            return None
        while self.cur() in "*/":
            op = self.cur()
            self.pos += 1
            mark = self.pos
            right = self.parse_power()
            if right is None:
                if self.pos == mark:
                    self.err = 11
                return None
            if op == "/" and self.evaluate(right) == 0:
                self.err = 18
                return None
            tree = ("op", op, tree, right)
        return tree

    def parse_power(self):
        base = self.parse_factor()
        if base is None:
            return None
        if self.cur() != "^":
            return base
        g = self.evaluate(base)
        if g < 0:
            self.err = 28
            return None
        self.pos += 1
        mark = self.pos
        exponent = self.parse_factor()
        if exponent is None:
            if self.pos == mark:
                self.err = 12
            return None
        x = self.evaluate(exponent)
        if g == 0 and x <= 0:
            self.err = 29
            return None
        return ("op", "^", base, exponent)

    def parse_factor(self):
        c = self.cur()
        if c == "#":
            self.pos += 1
            node = self.scan_literal("#", "01", 33)
            if node is None:
                self.err = 6
            return node
        if c == "$":
            self.pos += 1
            node = self.scan_literal("$", _HEX_DIGITS, 9)
            if node is None:
                self.err = 5
            return node
        if c == "(":
            self.pos += 1
            mark = self.pos
            tree = self.parse_sum()
            if tree is None:
                if self.pos == mark:
                    self.err = 3
                return None
            if self.cur() == ")":
                self.pos += 1
                return tree
            self.err = 2
            return None
        if c == "." or c in _DIGITS:
            node = self.scan_decimal()
            if node is None:
                self.err = 4
            return node
        return self.parse_function_or_constant()

    def scan_decimal(self):
        s = self.cur()
        self.pos += 1
        while self.cur() in "0123456789.":
            s += self.cur()
            self.pos += 1
        if self.cur() == "E":
            s += "E"
            self.pos += 1
            if self.cur() in "+-":
                s += self.cur()
                self.pos += 1
            while self.cur() in _DIGITS:
                s += self.cur()
                self.pos += 1
        if len(s) > 40 or not strtod_takes_whole(s):
            return None
        return ("num", s)

    def scan_literal(self, prefix, digits, limit):
        s = prefix
        while self.cur() in digits:
            s += self.cur()
            self.pos += 1
        if len(s) > limit or len(s) == 1:
            return None
        return ("num", s)

    def parse_function_or_constant(self):
        i = self.pos
        name = ""
        matched = False
        for _ in range(5):
            name += self.t[i]
            if name in _FUNCTION_NAMES:
                matched = True
                break
            if name in ("PI", "E"):
                self.pos = i + 1
                return ("num", name)
            if self.t[i] == " ":        # the end marker: nothing further can match
                break
            i += 1
        if not matched:
            return None
        self.pos = i + 1
        mark = self.pos
        arg = self.parse_sum()
        if arg is None:
            if self.pos == mark:
                self.err = 3
            return None
        if self.cur() != ")":
            self.err = 2
            return None
        self.pos += 1
        v = self.evaluate(arg)
        code = self.check(name[:-1], v)
        if code:
            self.err = code
            return None
        return ("fn", name[:-1], arg)

    def check(self, name, v):
        A = self.A
        if name in ("SQRT", "ROOT"):
            return 19 if v < 0 else 0
        if name in ("LN", "LOG"):
            return 20 if v <= 0 else 0
        if name in ("ASIN", "ACOS"):
            return 24 if (v < -1 or v > 1) else 0
        if name in ("SIN", "COS", "TAN"):
            if exact_gt(abs(v), 10, A):
                if A == 180.0:
                    return 21
                if A == ENGINE_PI:
                    return 22
                return 23
            if name == "TAN" and sine_of_angle(dop(v, "+", 0.5 * A), A) == 0:
                return 17
            return 0
        if name == "FAC":
            if math.isnan(v):
                return 0            # a NaN fails no check; the final evaluation reports it
            if v < 0:
                return 19
            fraction = math.modf(round_to_six_decimals(v))[0]
            if fraction != 0:
                return 26
            if v > 170:
                return 27
        return 0


@lru_cache(maxsize=200000)
def evaluate_text(text, angle_mode):
    """(code, value): the engine up to, not including, formatting."""
    if len(text) > MAX_TEXT:
        return 31, None
    work, code = normalize(text)
    if code:
        return code, None
    eng = _Engine(work, ANGLE_FACTORS[angle_mode])
    tree = eng.parse_expression()
    if eng.err:
        return eng.err, None
    eng.overflow = False
    v = eng.evaluate(tree)
    if not math.isfinite(v) or eng.overflow:
        return 16, None
    return 0, v


# ---------------------------------------------------------------------------
# Formatting.


def _round_half_away(x, digits):
    """Digits of |x| (finite, non-zero) rounded to `digits` significant digits, halves
    away from zero.  Returns (digit string, decimal exponent of the first digit)."""
    fx = abs(Fraction(x))
    e = Decimal(abs(x)).adjusted()
    scale = e - (digits - 1)
    if scale >= 0:
        num, den = fx.numerator, fx.denominator * 10 ** scale
    else:
        num, den = fx.numerator * 10 ** (-scale), fx.denominator
    n = (2 * num + den) // (2 * den)
    if n == 10 ** digits:
        n //= 10
        e += 1
    return str(n), e


def _exponent(e):
    return "e%s%03d" % ("-" if e < 0 else "+", abs(e))


def format_g10(v):
    sign = "-" if math.copysign(1.0, v) < 0 else ""
    if v == 0:
        return sign + "0"
    ds, x = _round_half_away(v, 10)
    if -4 <= x < 10:
        if x >= 0:
            whole, frac = ds[:x + 1], ds[x + 1:]
        else:
            whole, frac = "0", "0" * (-x - 1) + ds
        frac = frac.rstrip("0")
        return sign + whole + ("." + frac if frac else "")
    frac = ds[1:].rstrip("0")
    return sign + ds[0] + ("." + frac if frac else "") + _exponent(x)


def format_e10(v):
    sign = "-" if math.copysign(1.0, v) < 0 else ""
    if v == 0:
        return sign + "0.0000000000" + _exponent(0)
    ds, x = _round_half_away(v, 11)
    return sign + ds[0] + "." + ds[1:] + _exponent(x)


def format_scientific(v):
    s = format_e10(v)
    e = s.rfind("e")
    head, tail = s[:e], s[e:]
    head = head.rstrip("0")
    if head.endswith("."):
        head = head[:-1]
    return head + tail


def format_integer_form(v, mode):
    if v <= -2147483647.5 or v >= 2147483647.5:
        return None
    n = math.floor(dop(v, "+", 0.5))
    u = n & 0xFFFFFFFF
    if mode == 2:
        return "$%X" % u
    return "#" + (format(u, "b") if u else "0")


def format_result(v, output_mode):
    """(code, text) for a finite value."""
    if output_mode in (2, 3):
        text = format_integer_form(v, output_mode)
        return (14, "") if text is None else (0, text)
    if output_mode == 1:
        return 0, format_scientific(v)
    return 0, format_g10(v)


def calculate(text, angle_mode, output_mode):
    """The engine: (code, result text); the text is None on every error but code 14."""
    code, v = evaluate_text(text, angle_mode)
    if code:
        return code, None
    return format_result(v, output_mode)


# ---------------------------------------------------------------------------
# The results line of one typed text.


def results_line(text, angle_mode=0, output_mode=0, decimal_separator="."):
    """The line the calculator appends for a typed text; None when nothing is appended
    (an empty text, or one longer than 255 characters, which the window refuses)."""
    if len(text) > MAX_TEXT:
        return None
    if text == "":
        return None
    if text[0] == ";":
        return text
    text = text.replace(",", ".")
    code, result = calculate(text, angle_mode, output_mode)
    if decimal_separator == ",":
        text = text.replace(".", ",")
        if result is not None:
            result = result.replace(".", ",", 1)
    if code == 0:
        return text + " = " + result
    return text + " = " + MESSAGES[code]


if __name__ == "__main__":
    import sys
    args = sys.argv[1:]
    for t in args or [line.rstrip("\n") for line in sys.stdin]:
        line = results_line(t)
        if line is not None:
            print(line)
