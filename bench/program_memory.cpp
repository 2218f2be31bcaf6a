// The memory of a results line: a million lines appended as Calculate appends them, and the heap
// in use before and after, per line. A line's text, with its NUL, is packed with the others' in the
// list's blocks of texts.
#include <malloc.h>

#include <string>

#include "bench/program_driver.h"
#include "window/CalculationLine.h"

namespace {

using namespace bench;

// Blocks from the heap's arenas and the large ones mapped on their own.
std::size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void ResultLineMemory(benchmark::State& state, const char* expression) {
  constexpr long kLines = 1000000;
  CalculationLine calculation = CalculateLine(expression, '.', 0, 0);
  ProgramUser user(state);
  double bytesPerLine = 0;
  user.cycle = [&](std::vector<InputEvent>&) {
    SendMessage(Results(), LB_RESETCONTENT);
    std::size_t before = HeapInUse();
    AddResultLines(kLines, calculation.line.c_str(), calculation.resultPosition);
    bytesPerLine = static_cast<double>(HeapInUse() - before) / kLines;
  };
  RunProgram(user);
  state.counters["bytes_per_line"] = bytesPerLine;
  state.counters["text_bytes"] = static_cast<double>(calculation.line.size());
  state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK_CAPTURE(ResultLineMemory, short_line, "2+3")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultLineMemory, typical_line, "12.5*(3+SIN(30))/7-SQRT(2)")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResultLineMemory, long_line, "1.2345678901234E-5*(SQRT(2)+LN(10)*LOG(100)-ATAN(1)*4+SIN(30)/COS(60))")
    ->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
