#include <gtest/gtest.h>

#include "tests/program/ProgramFixture.h"

// The Calculate command: what a typed text becomes in the results list and the history.
namespace test {
namespace {

class CalculateTest : public ProgramTest {};

TEST_F(CalculateTest, AResultLineEntersTheListSelectedAndTheTextTheHistory) {
  std::vector<std::string> lines;
  std::vector<int> positions, selected;
  std::vector<std::string> history;
  std::string left;
  script.Type("2*SIN(30)").Press(VK_RETURN).Type("2*/3").Press(VK_RETURN).Type(";subtotal").Press(VK_RETURN).Then([&] {
    lines = Lines();
    positions = ResultPositions();
    selected = SelectedLines();
    history = History();
    left = Expression();
  });
  script.Click(IDCANCEL);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"2*SIN(30) = 1", "2*/3 = Power expected", ";subtotal"}));
  EXPECT_EQ(positions, (std::vector<int>{12, 0, 0}));
  EXPECT_EQ(selected, std::vector<int>{2});
  EXPECT_EQ(history, (std::vector<std::string>{";subtotal", "2*/3", "2*SIN(30)"}));
  EXPECT_EQ(left, "");
}

}  // namespace
}  // namespace test
