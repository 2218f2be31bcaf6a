// Calculate through the whole window, beside the engine's own time for the same text, and a typed
// character through the key road. The results list holds the given number of lines before the
// first Calculate; Calculate costs the same whatever that number.
#include <chrono>
#include <string>

#include "bench/program_driver.h"
#include "engine/Engine.h"

namespace {

using namespace bench;

constexpr const char* kExpression = "12.5*(3+SIN(30))/7-SQRT(2)";

// Nanoseconds per engine calculation of `expression`, over a fixed stretch of time.
double EngineNanoseconds(const char* expression) {
  using Clock = std::chrono::steady_clock;
  char result[64];
  long calls = 0;
  Clock::time_point start = Clock::now(), now = start;
  do {
    for (int i = 0; i < 1000; ++i, ++calls) {
      benchmark::DoNotOptimize(CalculateExpression(result, expression, AngleMode::Degrees, OutputMode::Normal));
      benchmark::DoNotOptimize(result);
    }
    now = Clock::now();
  } while (now - start < std::chrono::milliseconds(100));
  return std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(calls);
}

// The text set in the box while the program waits, then Enter.
void CalculateInTheWindow(benchmark::State& state) {
  const long lines = state.range(0);
  ProgramUser user(state);
  user.prepare = [lines] { AddResultLines(lines); };
  user.cycle = [](std::vector<InputEvent>& events) {
    SetWindowText(ExpressionBox(), kExpression);
    KeyStroke(events, VK_RETURN, '\r');
  };
  user.resetEvery = 4096;
  user.reset = [lines] {
    TrimResults(lines);
    SendMessage(ExpressionBox(), CB_RESETCONTENT);
  };
  RunProgram(user);
  state.counters["engine_ns"] = EngineNanoseconds(kExpression);
}

void CalculateInTheEngine(benchmark::State& state) {
  char result[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalculateExpression(result, kExpression, AngleMode::Degrees, OutputMode::Normal));
    benchmark::DoNotOptimize(result);
  }
}

// A digit pressed and released in the expression box, as an expression is typed: the box is
// emptied after every 30 characters, so its text always fits.
void TypeCharacter(benchmark::State& state) {
  ProgramUser user(state);
  user.cycle = [](std::vector<InputEvent>& events) { KeyStroke(events, '7', '7'); };
  user.resetEvery = 30;
  user.reset = [] { SetWindowText(ExpressionBox(), ""); };
  RunProgram(user);
}

// The same at the end of a text of 200 to 250 characters, far wider than the box: each key
// scrolls the text so that the caret stays in sight.
void TypeCharacterAtTheEndOfALongText(benchmark::State& state) {
  ProgramUser user(state);
  auto longText = [] {
    const std::string text(200, '1');
    SetWindowText(ExpressionBox(), text.c_str());
    auto end = static_cast<WORD>(text.size());
    SendMessage(ExpressionBox(), CB_SETEDITSEL, 0, MAKELONG(end, end));
  };
  user.prepare = longText;
  user.cycle = [](std::vector<InputEvent>& events) { KeyStroke(events, '7', '7'); };
  user.resetEvery = 50;
  user.reset = longText;
  RunProgram(user);
}

BENCHMARK(CalculateInTheWindow)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalculateInTheEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeCharacter)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeCharacterAtTheEndOfALongText)->Unit(benchmark::kMicrosecond);

}  // namespace
