#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ProgramOnPty.h"
#include "tests/support/ScratchPlaces.h"

// The reckoner window on a pseudo-terminal of 80 x 24: from the start of the program to its first
// whole frame, on a terminal that answers its questions and on one that does not, side by side with reckoner-calc 1+1 from its start to its end; and from a typed
// character to the screen's update, with the bytes the update takes; and from SIGTERM to the
// program's end during a long drop and while it waits for a terminal that answers nothing; and the
// start with 100,000 kept results beside the start without, both on a terminal that answers.
namespace {

using Clock = std::chrono::steady_clock;

// The frame's last corner: once it has come, the first frame is whole.
constexpr std::string_view kFrameEnd = "\xE2\x95\x9D";

// The places of the whole run, removed when the benchmark ends.
const test::ScratchPlaces& Places() {
  static const test::ScratchPlaces places("reckoner-bench");
  return places;
}

// The program on a pseudo-terminal of 80 x 24, in the scratch that is current when it starts.
std::unique_ptr<test::ProgramOnPty> Start(std::vector<std::string> command) {
  Places();
  return std::make_unique<test::ProgramOnPty>(std::move(command));
}

int EndStatus(test::ProgramOnPty& program) { return program.Wait(std::chrono::seconds(10)).value_or(-1); }

void StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto program = Start({RECKONER_PROGRAM, "--terminal"});
    if (program->ReadUntil(kFrameEnd, std::chrono::seconds(5)) == 0) state.SkipWithError("no frame");
    state.PauseTiming();
    program.reset();
    state.ResumeTiming();
  }
}

// Answers the questions the program asks a terminal at start: a dark background, then its device
// attributes, as nearly every terminal answers them.
bool AnswerStartQuestions(test::ProgramOnPty& program) {
  if (program.ReadUntil("\x1B[c", std::chrono::seconds(5)) == 0) return false;
  program.Write("\x1B]11;rgb:0000/0000/0000\x1B\\\x1B[?62;22c");
  return true;
}

// The same on a terminal that answers; StartToFirstFrame is one that answers nothing.
void StartToFirstFrameOnAnsweringTerminal(benchmark::State& state) {
  for (auto _ : state) {
    auto program = Start({RECKONER_PROGRAM, "--terminal"});
    if (!AnswerStartQuestions(*program)) state.SkipWithError("no question");
    if (program->ReadUntil(kFrameEnd, std::chrono::seconds(5)) == 0) state.SkipWithError("no frame");
    state.PauseTiming();
    program.reset();
    state.ResumeTiming();
  }
}

// Keep Results on in the settings of `places`, and a kept file of `count` lines and as many
// expressions.
void WriteKeptResults(const test::ScratchPlaces& places, int count) {
  std::filesystem::create_directories(places.SettingsDirectory());
  std::filesystem::create_directories(places.KeptResultsFile().parent_path());
  std::FILE* profile = std::fopen((places.SettingsDirectory() / "RECKONER.INI").c_str(), "w");
  std::fputs("[Settings]\nKeepResults=1\n", profile);
  std::fclose(profile);
  std::FILE* kept = std::fopen(places.KeptResultsFile().c_str(), "w");
  std::fprintf(kept, "Reckoner results 1\nlines %d\n", count);
  for (int i = 0; i < count; ++i) {
    std::string expression = std::to_string(i) + "*2+1";
    std::fprintf(kept, "%zu %s = %d\n", expression.size() + 3, expression.c_str(), i * 2 + 1);
  }
  std::fprintf(kept, "history %d\n", count);
  for (int i = count - 1; i >= 0; --i) std::fprintf(kept, "%d*2+1\n", i);
  std::fclose(kept);
}

// The kept file is written again before each start, since each run's close saves the list over it;
// the start ends with the newest restored line on the screen, not a first frame that a long
// restore might paint before it is done. It compares with StartToFirstFrameOnAnsweringTerminal.
void StartToFirstFrameWithKeptResults(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string newest = std::to_string(count - 1) + "*2+1 = " + std::to_string((count - 1) * 2 + 1);
  // Places of their own, made after the run's, which they stand in for until the benchmark ends.
  Places();
  const test::ScratchPlaces kept("reckoner-bench-kept");
  for (auto _ : state) {
    state.PauseTiming();
    WriteKeptResults(kept, count);
    state.ResumeTiming();
    auto program = Start({RECKONER_PROGRAM, "--terminal"});
    if (!AnswerStartQuestions(*program)) state.SkipWithError("no question");
    if (!program->Shows(newest, std::chrono::seconds(5))) state.SkipWithError("the newest line is not shown");
    state.PauseTiming();
    program.reset();
    state.ResumeTiming();
  }
}

void CalculatorCommandLine(benchmark::State& state) {
  for (auto _ : state) {
    auto calculator = Start({RECKONER_CALC, "1+1"});
    EndStatus(*calculator);
  }
}

void TypedCharacterToUpdate(benchmark::State& state) {
  auto started = Start({RECKONER_PROGRAM, "--terminal"});
  test::ProgramOnPty& program = *started;
  program.ReadUntil(kFrameEnd, std::chrono::seconds(5));
  program.Drain(std::chrono::milliseconds(100));
  std::size_t bytes = 0;
  int typed = 0;
  for (auto _ : state) {
    char digit = static_cast<char>('1' + typed % 9);
    program.Write(std::string_view(&digit, 1));
    bytes += program.ReadUntil(std::string_view(&digit, 1), std::chrono::seconds(1));
    state.PauseTiming();
    bytes += program.Drain(std::chrono::milliseconds(2));
    // Kept short, so that every update is the same: no scrolling of the field.
    if (++typed == 20) {
      program.Write(std::string(20, '\x7F'));
      program.Drain(std::chrono::milliseconds(50));
      typed = 0;
    }
    state.ResumeTiming();
  }
  state.counters["bytes_per_key"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

// From SIGTERM to the program's end while it reads a long drop: a sparse file of gigabytes of NUL
// bytes without a line feed, pasted as its path.
void SigtermDuringLongDropToExit(benchmark::State& state) {
  std::filesystem::path endless = Places().Path() / "endless.txt";
  std::FILE* file = std::fopen(endless.c_str(), "w");
  std::fputs("1+1\n", file);
  std::fclose(file);
  std::filesystem::resize_file(endless, std::uintmax_t{16} << 30);
  for (auto _ : state) {
    auto started = Start({RECKONER_PROGRAM, "--terminal"});
    test::ProgramOnPty& program = *started;
    program.ReadUntil(kFrameEnd, std::chrono::seconds(5));
    program.Drain(std::chrono::milliseconds(100));
    program.Write("\x1b[200~" + endless.string() + "\x1b[201~");
    if (!program.Shows(">> = ", std::chrono::seconds(5))) state.SkipWithError("the drop did not start");
    program.Drain(std::chrono::milliseconds(100));
    auto start = Clock::now();
    program.Signal(SIGTERM);
    int status = EndStatus(program);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program did not end normally");
  }
}

// From SIGTERM to the program's end while it waits for the answers of a terminal that answers
// nothing: the request is taken during the wait, not after it.
void SigtermWhileAskingTheTerminalToExit(benchmark::State& state) {
  for (auto _ : state) {
    auto started = Start({RECKONER_PROGRAM, "--terminal"});
    test::ProgramOnPty& program = *started;
    if (program.ReadUntil("\x1B[c", std::chrono::seconds(5)) == 0) state.SkipWithError("no question");
    auto start = Clock::now();
    program.Signal(SIGTERM);
    int status = EndStatus(program);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program did not end normally");
  }
}

BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(StartToFirstFrameOnAnsweringTerminal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(StartToFirstFrameWithKeptResults)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(CalculatorCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(TypedCharacterToUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);
BENCHMARK(SigtermWhileAskingTheTerminalToExit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(SigtermDuringLongDropToExit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
