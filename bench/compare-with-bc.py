#!/usr/bin/env python3
"""Times reckoner-calc against `bc -l` on the same generated expressions.

Prints the throughput of both and their ratio, reckoner-calc's time at two input sizes (it should
grow linearly), its peak memory at both sizes (it should stay flat), and its start-up time.
Usage: compare-with-bc.py RECKONER_CALC [LINES]   (LINES defaults to 1,000,000)
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

PI = "3.14159265359"


def expression(rng):
    """One expression in reckoner's language and the same in bc's."""
    a, b, c = (round(rng.uniform(1, 1000), rng.randint(0, 4)) for _ in range(3))
    angle = rng.randint(0, 360)
    kind = rng.randrange(6)
    if kind == 0:
        return f"{a}+{b}*{c}", f"{a}+{b}*{c}"
    if kind == 1:
        return f"({a}-{b})/{c}", f"({a}-{b})/{c}"
    if kind == 2:
        return f"{a}*SIN({angle})+COS({angle})", f"{a}*s({angle}*{PI}/180)+c({angle}*{PI}/180)"
    if kind == 3:
        return f"SQRT({a})*LN({b})", f"sqrt({a})*l({b})"
    if kind == 4:
        return f"{a}^2-{b}/{c}", f"{a}^2-{b}/{c}"
    return f"ATAN({a}/{b})+LOG({c})", f"a({a}/{b})*180/{PI}+l({c})/l(10)"


def generate(directory, lines, seed=1):
    rng = random.Random(seed)
    ours = os.path.join(directory, f"reckoner-{lines}.txt")
    theirs = os.path.join(directory, f"bc-{lines}.txt")
    with open(ours, "w") as mine, open(theirs, "w") as bc:
        bc.write("scale=20\n")
        for _ in range(lines):
            expr, bc_expr = expression(rng)
            mine.write(expr + "\n")
            bc.write(bc_expr + "\n")
    return ours, theirs


def timed(command):
    """Wall time of one run."""
    start = time.perf_counter()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def peak_memory(command):
    """Peak resident memory (KiB) of one run, as GNU time reports it."""
    report = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True).stderr
    return int(report.strip().splitlines()[-1])


def main():
    calc = os.path.abspath(sys.argv[1])
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    small = max(lines // 10, 1)
    with tempfile.TemporaryDirectory() as directory:
        ours_small, _ = generate(directory, small)
        ours, theirs = generate(directory, lines)

        # Interleaved, so that a passing load on the shared machine weighs on both sizes alike.
        small_runs, large_runs = [], []
        for _ in range(5):
            small_runs.append(timed([calc, "-f", ours_small]))
            large_runs.append(timed([calc, "-f", ours]))
        calc_small = statistics.median(small_runs)
        calc_time = statistics.median(large_runs)
        bc_time = timed(["bc", "-l", "-q", theirs])

        memory_small = peak_memory([calc, "-f", ours_small])
        memory_large = peak_memory([calc, "-f", ours])

        startup = statistics.median(timed([calc, "1+1"]) for _ in range(51))

    print(f"lines                      {lines:>12,}")
    print(f"reckoner-calc              {lines / calc_time:>12,.0f} lines/s   (median of 5: {calc_time:.3f} s)")
    print(f"bc -l, scale=20            {lines / bc_time:>12,.0f} lines/s   ({bc_time:.3f} s)")
    print(f"ratio                      {bc_time / calc_time:>12.1f} x")
    print(f"time per line              {calc_small / small * 1e6:>10.2f} us for {small:,} lines, "
          f"{calc_time / lines * 1e6:.2f} us for {lines:,} (ratio of the times {calc_time / calc_small:.2f} "
          f"for {lines / small:.0f} times the lines)")
    print(f"peak memory                {memory_small / 1024:>10.2f} MiB for {small:,} lines, "
          f"{memory_large / 1024:.2f} MiB for {lines:,}")
    print(f"start-up (1+1)             {startup * 1000:>10.2f} ms (median of 51)")


if __name__ == "__main__":
    main()
