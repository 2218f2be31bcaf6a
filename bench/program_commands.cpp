// The commands on the results list, each on lists of different lengths: each costs what it
// touches (one line, the selected lines, every line for Select All), not the length of the list.
// The commands are given as a user gives them: Ctrl+1, and the context menu opened by a right
// click and chosen by its mnemonic.
#include <string>

#include "bench/program_driver.h"

namespace {

using namespace bench;

// Lines [first, end) selected, and no other.
void SelectLines(long first, long end) {
  HWND list = Results();
  SendMessage(list, LB_SETSEL, FALSE, -1);
  for (long line = first; line < end; ++line) SendMessage(list, LB_SETSEL, TRUE, line);
}

void ChooseFromMenu(std::vector<InputEvent>& events, char mnemonic) {
  POINT point = CenterOf(Results());
  events.push_back(platform::MousePress{platform::MouseButton::Right, point});
  events.push_back(platform::MouseRelease{platform::MouseButton::Right, point});
  KeyStroke(events, static_cast<UINT>(mnemonic), static_cast<char>(mnemonic - 'A' + 'a'));
}

// The first visible line's result into the expression box, on a list of range(0) lines.
void InsertFirstVisibleLine(benchmark::State& state) {
  const long lines = state.range(0);
  ProgramUser user(state);
  user.prepare = [lines] { AddResultLines(lines); };
  user.start = {platform::KeyPress{VK_CONTROL, 0}};
  user.cycle = [](std::vector<InputEvent>& events) { KeyStroke(events, '1', 0); };
  user.resetEvery = 16;
  user.reset = [] { SetWindowText(ExpressionBox(), ""); };
  RunProgram(user);
}

// Addition of the last range(0) lines of a list of range(1) lines.
void AddSelectedResults(benchmark::State& state) {
  const long selected = state.range(0), lines = state.range(1);
  ProgramUser user(state);
  user.prepare = [=] {
    AddResultLines(lines);
    SelectLines(lines - selected, lines);
  };
  user.cycle = [](std::vector<InputEvent>& events) { ChooseFromMenu(events, 'A'); };
  user.reset = [] { SetWindowText(ExpressionBox(), ""); };
  RunProgram(user);
  state.SetItemsProcessed(state.iterations() * selected);
}

// Select All on a list of range(0) lines, of which only the last was selected before.
void SelectAllLines(benchmark::State& state) {
  const long lines = state.range(0);
  ProgramUser user(state);
  user.prepare = [lines] {
    AddResultLines(lines);
    SelectLines(lines - 1, lines);
  };
  user.cycle = [](std::vector<InputEvent>& events) { ChooseFromMenu(events, 'L'); };
  user.reset = [lines] { SelectLines(lines - 1, lines); };
  RunProgram(user);
  state.SetItemsProcessed(state.iterations() * lines);
}

// Copy of the last range(0) lines of a list of range(1) lines to the clipboard.
void CopySelectedLines(benchmark::State& state) {
  const long selected = state.range(0), lines = state.range(1);
  ProgramUser user(state);
  user.prepare = [=] {
    AddResultLines(lines);
    SelectLines(lines - selected, lines);
  };
  user.cycle = [](std::vector<InputEvent>& events) { ChooseFromMenu(events, 'C'); };
  RunProgram(user);
  state.SetItemsProcessed(state.iterations() * selected);
}

BENCHMARK(InsertFirstVisibleLine)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddSelectedResults)->Args({10000, 10000})->Args({10000, 1000000})->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAllLines)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(CopySelectedLines)
    ->Args({10000, 10000})
    ->Args({10000, 1000000})
    ->Args({1000000, 1000000})
    ->Args({1000000, 2000000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
