// The cost of one calculation, for the kinds of expressions users type.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"

namespace {

// DoNotOptimize makes the code and the text count as used, so the compiler cannot drop the
// calculation.
void Calculate(benchmark::State& state, const char* expression, OutputMode output) {
  char result[64];
  for (auto _ : state) {
    CalcError code = CalculateExpression(result, expression, AngleMode::Degrees, output);
    benchmark::DoNotOptimize(code);
    benchmark::DoNotOptimize(result);
  }
}

// 255 characters with ten nested function calls, each argument checked while parsing.
const std::string& WorstCaseLine() {
  static const std::string line = [] {
    std::string text = "1.2345678901234E-5";
    const char* functions[] = {"SQRT(", "LN(", "SQRT(", "LOG(", "SQR(", "ATAN(", "SIN(", "COS(", "SQRT(", "SQR("};
    // Wraps the text so far, so the first name ends up innermost: SQRT(2+1.2345678901234E-5*1.5),
    // then LN(2+SQRT(...)*1.5).
    for (const char* function : functions) text = std::string(function) + "2+" + text + "*1.5)";
    while (text.size() + 8 <= 255) text += "+3.14159";
    // The nested calls take 131 characters and fifteen terms of eight bring them to 251, so four
    // blanks fill the line to 255.
    text.append(255 - text.size(), ' ');
    return text;
  }();
  return line;
}

}  // namespace

BENCHMARK_CAPTURE(Calculate, sum, "2+3", OutputMode::Normal);
BENCHMARK_CAPTURE(Calculate, typical, "12.5*(3+SIN(30))/7-SQRT(2)", OutputMode::Normal);
BENCHMARK_CAPTURE(Calculate, scientific, "1.5E3^2/3", OutputMode::Scientific);
BENCHMARK_CAPTURE(Calculate, hexadecimal, "$FF*#1011+255", OutputMode::Hexadecimal);
BENCHMARK_CAPTURE(Calculate, factorial, "FAC(170)/FAC(169)", OutputMode::Normal);
BENCHMARK_CAPTURE(Calculate, syntax_error, "2*(3+4", OutputMode::Normal);
// Captures only a pointer, which stays valid because the line is a static string that is not
// changed once built.
BENCHMARK_CAPTURE(Calculate, worst_case_line, WorstCaseLine().c_str(), OutputMode::Normal);
