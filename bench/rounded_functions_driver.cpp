// Reads lines "sin|atan|exp|log <bits of a double in hex>" and writes, for each, the bits of the
// engine's correctly rounded result and of the C library's, for tests/engine/rounded_functions.py
// measure, which counts how often each differs from mpmath.
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/RoundedFunctions.h"

int main() {
  char name[8];
  std::uint64_t bits = 0;
  while (std::scanf("%7s %" SCNx64, name, &bits) == 2) {
    double x = std::bit_cast<double>(bits);
    double ours = std::nan(""), theirs = std::nan("");
    if (std::strcmp(name, "sin") == 0) ours = RoundedSin(x), theirs = std::sin(x);
    if (std::strcmp(name, "atan") == 0) ours = RoundedAtan(x), theirs = std::atan(x);
    if (std::strcmp(name, "exp") == 0) ours = RoundedExp(x), theirs = std::exp(x);
    if (std::strcmp(name, "log") == 0) ours = RoundedLog(x), theirs = std::log(x);
    std::printf("%016" PRIx64 " %016" PRIx64 "\n", std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(theirs));
  }
  return 0;
}
