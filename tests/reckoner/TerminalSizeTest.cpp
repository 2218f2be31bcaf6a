// Whatever size the terminal reports, up to the 65535 x 65535 cells that TIOCSWINSZ can say, the
// terminal window's memory stays within a few megabytes of its own, and a close request still
// closes it as Exit does.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/ProgramOnPty.h"
#include "tests/support/ScratchPlaces.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// The frame's last corner.
constexpr std::string_view kFrameEnd = "\xE2\x95\x9D";
// The most the screen's cells may add to the window's own memory. The address sanitizer keeps
// what is freed for a while, and each frame's cells with it.
#ifdef __SANITIZE_ADDRESS__
constexpr long kMostKilobytesForTheScreen = 24 * 1024;
#else
constexpr long kMostKilobytesForTheScreen = 10 * 1024;
#endif

long PeakKilobytes(const ProgramOnPty& program) { return std::strtol(program.StatusField("VmHWM").c_str(), nullptr, 10); }

TEST(TerminalSizeTest, AnySizeTakesBoundedMemoryAndACloseStillWins) {
  const struct Row {
    const char* id;
    unsigned short startColumns, startRows;
    unsigned short columns, rows;
  } rows[] = {
      {"resized-to-65535x65535", 80, 24, 65535, 65535},
      {"resized-to-10000x10000", 80, 24, 10000, 10000},
      {"resized-to-5000x5000", 80, 24, 5000, 5000},
      {"started-at-65535x65535-resized-to-80x24", 65535, 65535, 80, 24},
  };
  long ownKilobytes = 0;
  {
    ScratchPlaces places("reckoner-size");
    ProgramOnPty program({RECKONER_PROGRAM, "--terminal"});
    ASSERT_TRUE(program.Shows(kFrameEnd, 10s));
    program.Drain(200ms);
    ownKilobytes = PeakKilobytes(program);
    ASSERT_GT(ownKilobytes, 0);
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ScratchPlaces places("reckoner-size");
    ProgramOnPty program({RECKONER_PROGRAM, "--terminal"},
                         {.columns = row.startColumns, .rows = row.startRows});
    ASSERT_TRUE(program.Shows(kFrameEnd, 10s));
    program.Drain(100ms);
    program.Resize(row.columns, row.rows);
    // The new size is drawn whole.
    EXPECT_TRUE(program.Shows(kFrameEnd, 10s));
    program.Drain(200ms);
    long peak = PeakKilobytes(program);
    EXPECT_GT(peak, 0) << "the program ended";
    EXPECT_LE(peak - ownKilobytes, kMostKilobytesForTheScreen) << peak << " kB at most, " << ownKilobytes << " kB at 80 x 24";
    program.Signal(SIGTERM);
    std::optional<int> status = program.Wait(10s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_TRUE(std::filesystem::exists(places.SettingsDirectory() / "RECKONER.INI"));
  }
}

}  // namespace
}  // namespace test
