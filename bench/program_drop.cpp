// A dropped file through the whole window path (each line read, calculated, and handed to the list
// and the history), beside reckoner-calc -f on the same file in the same run. The time per line stays the
// same from 100,000 lines to a million.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/program_driver.h"

extern char** environ;

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

// Expressions as a file of them might hold, each line a little different.
std::string LinesFile(long lines) {
  std::filesystem::path path = Scratch::Path() / ("lines-" + std::to_string(lines) + ".txt");
  if (std::filesystem::exists(path)) return path.string();
  std::ofstream file(path, std::ios::binary);
  for (long i = 0; i < lines; ++i) {
    switch (i % 5) {
      case 0:
        file << "12.5*(3+SIN(" << i % 360 << "))/7-SQRT(2)\n";
        break;
      case 1:
        file << i << "+3\n";
        break;
      case 2:
        file << "$FF*#1011+" << i % 1000 << "\n";
        break;
      case 3:
        file << "(1+2)*3^2/" << i % 97 + 1 << "\n";
        break;
      default:
        file << ";a comment " << i << "\n";
    }
  }
  return path.string();
}

// The wall time of one run of reckoner-calc -f on `path`, its output thrown away.
double ReckonerCalcSeconds(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string program = RECKONER_CALC, option = "-f", file = path;
  char* argv[] = {program.data(), option.data(), file.data(), nullptr};
  Clock::time_point start = Clock::now();
  pid_t child = 0;
  int status = 0;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0) waitpid(child, &status, 0);
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

double MedianReckonerCalcSeconds(const std::string& path, int runs) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) seconds.push_back(ReckonerCalcSeconds(path));
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

void DropFileOnTheBox(benchmark::State& state) {
  const std::string path = LinesFile(state.range(0));
  ProgramUser user(state);
  Clock::time_point dropped;
  double dropSeconds = 0;
  user.cycle = [&](std::vector<InputEvent>& events) {
    dropped = Clock::now();
    events.push_back(platform::FileDrop{{path}, CenterOf(ExpressionBox()), {}});
  };
  user.reset = [&] {
    dropSeconds += std::chrono::duration<double>(Clock::now() - dropped).count();
    SendMessage(Results(), LB_RESETCONTENT);
    SendMessage(ExpressionBox(), CB_RESETCONTENT);
  };
  RunProgram(user);
  double calcSeconds = MedianReckonerCalcSeconds(path, 3);
  state.counters["reckoner_calc_ms"] = calcSeconds * 1e3;
  state.counters["times_reckoner_calc"] = dropSeconds / static_cast<double>(state.iterations()) / calcSeconds;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReckonerCalcOnTheFile(benchmark::State& state) {
  const std::string path = LinesFile(state.range(0));
  for (auto _ : state) state.SetIterationTime(ReckonerCalcSeconds(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(DropFileOnTheBox)->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReckonerCalcOnTheFile)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
