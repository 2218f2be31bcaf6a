#include <benchmark/benchmark.h>

#include "platform/controls/ControlMessages.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

// Filling the calculator's results list and expression history with n lines, through the
// controls' messages as the program does it. The time per line stays the same from 16 thousand
// to a million lines: appending and inserting at the top take constant amortised time.
namespace {
const char* const kLine = "2*SIN(30) = 1";

void Fill(benchmark::State& state, int control, UINT message, WPARAM index) {
  platform::WindowSystem::the().Reset();
  HWND dialog = CreateDialogIndirectParam(*resources::FindDialog(IDD_CALCULATOR), 0, nullptr, 0);
  HWND list = GetDlgItem(dialog, control);
  UINT reset = control == IDC_RESULTS ? LB_RESETCONTENT : CB_RESETCONTENT;
  const auto lines = state.range(0);
  for (auto _ : state) {
    for (std::int64_t line = 0; line < lines; ++line)
      benchmark::DoNotOptimize(SendMessage(list, message, index, reinterpret_cast<LPARAM>(kLine)));
    state.PauseTiming();
    SendMessage(list, reset);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.SetComplexityN(lines);
  platform::WindowSystem::the().Reset();
}

void ResultsListAppend(benchmark::State& state) { Fill(state, IDC_RESULTS, LB_ADDSTRING, 0); }
void ResultsListInsertAtTop(benchmark::State& state) { Fill(state, IDC_RESULTS, LB_INSERTSTRING, 0); }
void HistoryInsertAtTop(benchmark::State& state) { Fill(state, IDC_EXPRESSION, CB_INSERTSTRING, 0); }
void HistoryAppend(benchmark::State& state) { Fill(state, IDC_EXPRESSION, CB_ADDSTRING, 0); }

BENCHMARK(ResultsListAppend)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ResultsListInsertAtTop)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(HistoryInsertAtTop)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(HistoryAppend)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
