// From the application object's start to the calculator window's first paint, headless, with the
// settings of an earlier run to read: the program asks for its first input once the window is
// painted, and the input ends there.
#include <chrono>
#include <fstream>

#include "bench/program_driver.h"
#include "platform/executable/ApplicationNames.h"
#include "platform/profile/SettingsDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FirstRequest final : platform::InputSource {
  std::optional<bench::InputEvent> NextEvent() override {
    at = Clock::now();
    return std::nullopt;
  }
  Clock::time_point at;
};

void StartToFirstPaint(benchmark::State& state) {
  bench::Scratch::Path();
  std::filesystem::create_directories(SettingsDirectory());
  std::string profile = NamesFromExecutable(ExecutablePath(nullptr)).profileName;
  std::ofstream(SettingsFilePath(profile.c_str()))
      << "[Settings]\nOutput=0\nGoniometric=0\nXPosition=20\nYPosition=10\n";
  FirstRequest input;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    bench::RunProgram(input);
    state.SetIterationTime(std::chrono::duration<double>(input.at - start).count());
  }
}

BENCHMARK(StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
