// SIGTERM and SIGHUP close the terminal window as Exit does, whenever they come: while the program
// starts, while it waits for a terminal that answers nothing, while it restores a long list of
// kept results, and once it waits for keys.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/ProgramOnPty.h"
#include "tests/support/ScratchPlaces.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Keep Results on, and a kept file of `count` lines and as many expressions.
void WriteKeptResults(const ScratchPlaces& places, int count) {
  fs::create_directories(places.SettingsDirectory());
  fs::create_directories(places.KeptResultsFile().parent_path());
  std::ofstream(places.SettingsDirectory() / "RECKONER.INI") << "[Settings]\nKeepResults=1\n";
  std::ofstream kept(places.KeptResultsFile(), std::ios::binary);
  kept << "Reckoner results 1\nlines " << count << "\n";
  for (int i = 0; i < count; ++i) {
    std::string expression = std::to_string(i) + "*2+1";
    kept << expression.size() + 3 << " " << expression << " = " << i * 2 + 1 << "\n";
  }
  kept << "history " << count << "\n";
  for (int i = count - 1; i >= 0; --i) kept << i << "*2+1\n";
}

TEST(CloseRequestTest, ClosesAsExitDoesAtEveryMoment) {
  const struct Row {
    const char* id;
    int signal;
    // From the program's first instruction.
    std::chrono::milliseconds moment;
    int keptLines;
  } rows[] = {
      {"term-at-the-first-instruction", SIGTERM, 0ms, 0},
      {"term-while-asking-the-terminal-2ms", SIGTERM, 2ms, 0},
      {"term-while-asking-the-terminal-10ms", SIGTERM, 10ms, 0},
      {"term-while-asking-the-terminal-30ms", SIGTERM, 30ms, 0},
      {"term-while-asking-the-terminal-45ms", SIGTERM, 45ms, 0},
      {"hup-while-asking-the-terminal", SIGHUP, 10ms, 0},
      {"term-waiting-for-keys", SIGTERM, 300ms, 0},
      {"term-while-restoring-20ms", SIGTERM, 20ms, 100000},
      {"term-while-restoring-150ms", SIGTERM, 150ms, 100000},
      {"hup-while-restoring", SIGHUP, 60ms, 100000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScratchPlaces places("reckoner-close");
    const fs::path settings = places.SettingsDirectory() / "RECKONER.INI";
    const fs::path kept = places.KeptResultsFile();
    if (row.keptLines > 0) WriteKeptResults(places, row.keptLines);
    const std::string keptBefore = ReadWhole(kept);

    ProgramOnPty program({RECKONER_PROGRAM, "--terminal"});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.AwaitOwnCode(10s));
    std::this_thread::sleep_for(row.moment);
    program.Signal(row.signal);
    std::optional<int> status = program.Wait(5s);
    if (!status) {
      ADD_FAILURE() << "still running";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_NE(ReadWhole(settings).find("Output="), std::string::npos) << "the settings were not saved";
    // Compared whole: a diff of 100,000 lines would take the test's time.
    EXPECT_TRUE(ReadWhole(kept) == keptBefore) << "the kept results changed";
  }
}

}  // namespace
}  // namespace test
