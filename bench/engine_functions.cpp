// The engine's correctly rounded functions beside the C library's, over arguments of the ranges
// the engine hands them: one call per iteration, cycling through 1024 arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/RoundedFunctions.h"

namespace {

std::vector<double> Arguments(double low, double high) {
  // The fixed seed gives a rounded function and its library counterpart the same 1024 arguments
  // when their ranges agree, so their times compare.
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> distribution(low, high);
  std::vector<double> arguments(1024);
  for (double& argument : arguments) argument = distribution(random);
  return arguments;
}

void Measure(benchmark::State& state, double (*function)(double), double low, double high) {
  std::vector<double> arguments = Arguments(low, high);
  std::size_t i = 0;
  for (auto _ : state) {
    // Keeps the compiler from dropping a call whose result is unused.
    benchmark::DoNotOptimize(function(arguments[i]));
    i = (i + 1) % arguments.size();
  }
}

// One plain signature each, so that the overloaded library names fit Measure's function pointer.
double LibrarySin(double x) { return std::sin(x); }
double LibraryAtan(double x) { return std::atan(x); }
double LibraryExp(double x) { return std::exp(x); }
double LibraryLog(double x) { return std::log(x); }

}  // namespace

BENCHMARK_CAPTURE(Measure, rounded_sin, RoundedSin, -7.0, 7.0);
BENCHMARK_CAPTURE(Measure, library_sin, LibrarySin, -7.0, 7.0);
// The draw is uniform in value, not in exponent: about 99% of these arguments lie above 1e298, and
// hardly any near 1e15.
BENCHMARK_CAPTURE(Measure, rounded_sin_large, RoundedSin, 1e15, 1e300);
BENCHMARK_CAPTURE(Measure, library_sin_large, LibrarySin, 1e15, 1e300);
BENCHMARK_CAPTURE(Measure, rounded_atan, RoundedAtan, -4.0, 4.0);
BENCHMARK_CAPTURE(Measure, library_atan, LibraryAtan, -4.0, 4.0);
BENCHMARK_CAPTURE(Measure, rounded_exp, RoundedExp, -20.0, 20.0);
BENCHMARK_CAPTURE(Measure, library_exp, LibraryExp, -20.0, 20.0);
// Uniform again, so only about one argument in 100,000 lies below 1, where the logarithm is
// negative.
BENCHMARK_CAPTURE(Measure, rounded_log, RoundedLog, 1e-5, 1e5);
BENCHMARK_CAPTURE(Measure, library_log, LibraryLog, 1e-5, 1e5);
