#include <benchmark/benchmark.h>

#include <clocale>

#include "frontends/terminal/TerminalLoop.h"
#include "frontends/terminal/render/ScreenRenderer.h"
#include "frontends/terminal/screen/CellGrid.h"
#include "frontends/terminal/text/DisplayText.h"
#include "platform/controls/ControlMessages.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"

// A frame of the calculator window while its results list scrolls by a line: the list's scroll
// and the whole screen drawn from the view into cells. The cost per frame does not depend on the
// length of the list, from a hundred lines to a million.
namespace {

void ScrollAndDraw(benchmark::State& state) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  terminal::TerminalTextMeasurer measurer(terminal::Charset::Utf8);
  platform::RegisterResources(resources::ProgramResources());
  platform::WindowSystem::the().Reset(terminal::TerminalMetrics({80, 24}), &measurer);
  HWND dialog = CreateDialogIndirectParam(*resources::FindDialog(IDD_CALCULATOR), 0, nullptr, 0);
  ShowWindow(dialog, SW_SHOW);
  HWND list = GetDlgItem(dialog, IDC_RESULTS);
  const auto lines = state.range(0);
  for (std::int64_t line = 0; line < lines; ++line) {
    std::string text = std::to_string(line) + "*2 = " + std::to_string(line * 2);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  terminal::CellGrid grid(80, 24, terminal::Charset::Utf8);
  WPARAM top = 0;
  for (auto _ : state) {
    top = (top + 1) % 90;
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(lines / 2) + top, 0);
    terminal::DrawScreen(grid);
    benchmark::DoNotOptimize(grid.At(10, 10));
  }
  platform::WindowSystem::the().Reset();
}

BENCHMARK(ScrollAndDraw)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
