#pragma once

// The real program, run from its entry on a headless screen, with the benchmark as its user: the
// program asks for input only once every message is handled and every window painted, so the time
// between two of its requests is the whole cost of what the user did.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ReckonerApp.h"
#include "app/RunReckoner.h"
#include "platform/controls/ControlMessages.h"
#include "platform/input/InputSource.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "tests/support/ScratchPlaces.h"
#include "window/ReckonerDlg.h"

namespace bench {

using platform::InputEvent;

// The benchmark program's places and files, in a scratch of their own removed at the end.
class Scratch {
 public:
  static const test::ScratchPlaces& Places() {
    static const test::ScratchPlaces places("reckoner-bench");
    return places;
  }
  static const std::filesystem::path& Path() { return Places().Path(); }
};

// One cycle of the user's actions per iteration: `cycle` makes the events, and the benchmark's
// clock decides, at the start of each cycle, whether there is another one; when there is not, the
// input ends and the program with it. Before the first cycle, with the window up, `prepare` runs
// and the `start` events are given, untimed; `reset` runs every `resetEvery` cycles with the clock
// stopped, to keep the state the same size.
struct ProgramUser final : platform::InputSource {
  explicit ProgramUser(benchmark::State& state) : state(state) {}

  std::optional<InputEvent> NextEvent() override {
    if (next == pending.size()) {
      pending.clear();
      next = 0;
      if (!prepared) {
        prepared = true;
        if (prepare) prepare();
        pending = start;
      } else {
        if (cycles > 0 && reset && cycles % resetEvery == 0) {
          state.PauseTiming();
          reset();
          state.ResumeTiming();
        }
        if (!state.KeepRunning()) return std::nullopt;
        ++cycles;
        cycle(pending);
      }
      if (pending.empty()) return platform::Wakeup{};
    }
    return std::move(pending[next++]);
  }

  benchmark::State& state;
  std::function<void()> prepare;
  std::vector<InputEvent> start;
  // Appends the cycle's events to the list it is given.
  std::function<void(std::vector<InputEvent>&)> cycle;
  std::function<void()> reset;
  long resetEvery = 1;
  long cycles = 0;
  bool prepared = false;
  std::vector<InputEvent> pending;
  std::size_t next = 0;
};

// Runs the program from its entry until the input ends; its exit code.
inline int RunProgram(platform::InputSource& input) {
  Scratch::Path();
  static char name[] = "reckoner";
  char* argv[] = {name, nullptr};
  FrontEndServices services;
  services.input = &input;
  return RunReckoner(1, argv, services);
}

// The calculator window and its controls while the program runs.
inline HWND Dialog() { return theApp.m_hWndMainDlg; }
inline HWND Results() { return GetDlgItem(Dialog(), IDC_RESULTS); }
inline HWND ExpressionBox() { return GetDlgItem(Dialog(), IDC_EXPRESSION); }
inline POINT CenterOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A results line as Calculate leaves it: the text and the position of its result.
inline void AddResultLines(long count, const char* line = "2*SIN(30) = 1", WORD resultPosition = 12) {
  HWND list = Results();
  for (long i = 0; i < count; ++i) {
    auto index = static_cast<WPARAM>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line)));
    SendMessage(list, LB_SETITEMDATA, index, resultPosition);
  }
}

// The results list back to `count` lines, taken from its end.
inline void TrimResults(long count) {
  HWND list = Results();
  for (auto lines = SendMessage(list, LB_GETCOUNT); lines > count; --lines)
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(lines - 1));
}

inline void KeyStroke(std::vector<InputEvent>& events, UINT key, char character) {
  events.push_back(platform::KeyPress{key, character});
  events.push_back(platform::KeyRelease{key});
}

}  // namespace bench
