// Keep Results at the end of the program: from the close of a window holding range(0) results
// lines and a thousand expressions to the program's end, with Keep Results on (range(1) = 1, the
// kept file written) beside the same close with it off; the difference is the save's. With
// range(1) = 2 the lines came from the kept file at the start, and the close adds the window's
// thousand expressions to the file as it is then: the save of a window that restored its list.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/program_driver.h"
#include "platform/executable/ApplicationNames.h"
#include "keptfile/KeptFile.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

// Keep Results on or off in the benchmark's own settings, named after this program as the
// program's are after it; the kept file's path beside them.
std::filesystem::path KeepResults(bool on) {
  std::filesystem::path settings = Scratch::Places().SettingsDirectory();
  std::filesystem::create_directories(settings);
  std::FILE* profile = std::fopen((settings / NamesFromExecutable(ExecutablePath(nullptr)).profileName).c_str(), "w");
  std::fputs(on ? "[Settings]\nKeepResults=1\n" : "[Settings]\n", profile);
  std::fclose(profile);
  return Scratch::Places().KeptResultsFile();
}

// Closes the window once, as its frame's close button does, and then ends the input.
struct ClosingUser final : platform::InputSource {
  std::optional<InputEvent> NextEvent() override {
    if (!prepared) {
      prepared = true;
      prepare();
      closed = Clock::now();
      return platform::FrameCommand{SC_CLOSE};
    }
    return std::nullopt;
  }

  std::function<void()> prepare;
  bool prepared = false;
  Clock::time_point closed;
};

// A kept file of `lines` lines as a window writes it.
void WriteKeptLines(const std::filesystem::path& kept, long lines) {
  constexpr std::string_view kLine = "12.5*(3+SIN(30))/7-SQRT(2) = 4.9428571428571";
  KeptResultsSource source;
  source.lineCount = static_cast<std::size_t>(lines);
  source.line = [&](std::size_t) { return KeptLine{kLine, 29}; };
  source.expression = [](std::size_t) { return std::string_view(); };
  std::filesystem::create_directories(kept.parent_path());
  WriteKeptResults(kept.string(), source);
}

void CloseWithKeptResults(benchmark::State& state) {
  const long lines = state.range(0);
  const bool keep = state.range(1) >= 1;
  const bool restored = state.range(1) == 2;
  std::filesystem::path kept = KeepResults(keep);
  for (auto _ : state) {
    std::filesystem::remove(kept);
    if (restored) WriteKeptLines(kept, lines);
    ClosingUser user;
    user.prepare = [lines, restored] {
      if (!restored) AddResultLines(lines, "12.5*(3+SIN(30))/7-SQRT(2) = 4.9428571428571", 29);
      for (int i = 0; i < 1000; ++i) {
        std::string expression = std::to_string(i) + "*2+1";
        SendMessage(ExpressionBox(), CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(expression.c_str()));
      }
    };
    RunProgram(user);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - user.closed).count());
    if (std::filesystem::exists(kept) != keep) state.SkipWithError("the kept file is not as chosen");
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

BENCHMARK(CloseWithKeptResults)->Args({1000000, 0})->Args({1000000, 1})->Args({1000000, 2})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
