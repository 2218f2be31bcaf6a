#include <gtest/gtest.h>

#include "tests/program/ProgramFixture.h"

// The program on the scratch of its places, with everything that writes there: Keep Results
// turned on, results kept at the close, brought back and kept again at the next, the settings
// written each time. Run alone under a tracer (nothing_outside_the_scratch.py), it shows that no
// file outside the scratch is written.
namespace test {
namespace {

TEST_F(ProgramTest, KeepingResultsWritesInTheScratchOnly) {
  ScriptedInput first;
  first.Then([] { SendMessage(Dialog(), WM_SYSCOMMAND, IDM_KEEP_RESULTS, 0); });
  first.Type("2+3").Press(VK_RETURN).Click(IDCANCEL);
  Run(first);
  ASSERT_TRUE(std::filesystem::is_regular_file(KeptResultsFile()));

  std::vector<std::string> lines;
  ScriptedInput second;
  second.Then([&] { lines = Lines(); }).Type("4*5").Press(VK_RETURN).Click(IDCANCEL);
  Run(second);
  EXPECT_EQ(lines, std::vector<std::string>{"2+3 = 5"});
  EXPECT_NE(Read(KeptResultsFile()).find("4*5 = 20"), std::string::npos);
  EXPECT_NE(ReadSettings().find("KeepResults=1"), std::string::npos);
}

}  // namespace
}  // namespace test
