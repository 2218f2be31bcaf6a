// The desktop window's frames: a key typed into the expression box until its repaint is done,
// and the results list scrolled and repainted at 100 lines and at a million, where only the
// shown lines may cost anything.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/desktop_calculator.h"

namespace {

using namespace bench;

void KeyToRepaint(benchmark::State& state) {
  CalculatorOnDesktop calculator;
  HWND box = calculator.Item(IDC_EXPRESSION);
  int typed = 0;
  for (auto _ : state) {
    // A short expression typed and typed again, so that the field never grows long.
    if (++typed % 16 == 0) SetWindowText(box, "");
    SendMessage(box, WM_CHAR, '7', 1);
    calculator.Frame();
  }
}
BENCHMARK(KeyToRepaint)->Unit(benchmark::kMillisecond);

void ScrollAndRepaint(benchmark::State& state) {
  CalculatorOnDesktop calculator;
  HWND list = calculator.Item(IDC_RESULTS);
  int lines = static_cast<int>(state.range(0));
  for (int line = 0; line < lines; ++line) {
    std::string text = std::to_string(line) + "*2 = " + std::to_string(2 * line);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  int top = 0;
  for (auto _ : state) {
    top = (top + 1) % std::max(1, lines - 20);
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top));
    calculator.Frame();
  }
}
BENCHMARK(ScrollAndRepaint)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
