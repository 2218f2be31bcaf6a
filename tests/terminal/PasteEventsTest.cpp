/*
 * Turns pasted text into input events and compares them as one line of words. Text that names
 * files becomes a drop at a point; other text goes to the focus. A paste marked as cut loses its
 * unfinished end, and a notice may follow. The fixture supplies two real files and a drop point,
 * which a test may take away.
 */
#include "frontends/terminal/input/PasteEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/terminal/DescribeInput.h"

namespace test {
namespace {

class PasteEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    // With an empty folder path, Path would give bare names and the files would land in the
    // working directory.
    ASSERT_FALSE(m_directory.Path().empty());
    for (const char* name : {"a.txt", "b.txt"}) std::ofstream(Path(name)) << "1+1\n";
  }
  std::string Path(const std::string& name) const { return (m_directory.Path() / name).string(); }

  // Joins the described events with single spaces, so order and count are checked too; no events
  // give an empty string.
  static std::string Events(const terminal::PastedText& paste, std::optional<POINT> dropPoint = POINT{3, 4}) {
    std::string described;
    for (const platform::InputEvent& event : terminal::PasteEvents(paste, [&] { return dropPoint; }))
      described += (described.empty() ? "" : " ") + Describe(event);
    return described;
  }

  TemporaryFolder m_directory;
};

// Text goes to the focus whole: the focus takes it up to its first line break.
TEST_F(PasteEventsTest, TextGoesToTheFocusAndPathsAreDropped) {
  EXPECT_EQ(Events({"2*3"}), "text 2*3");
  EXPECT_EQ(Events({"3+3\n4+4\r5+5"}), "text 3+3\\x0a4+4\\x0d5+5");
  EXPECT_EQ(Events({Path("a.txt") + "\r" + Path("b.txt")}), "drop " + Path("a.txt") + " " + Path("b.txt") + " at 3,4");
  // Without a drop point the path is not sent as text instead: nothing happens.
  EXPECT_EQ(Events({Path("a.txt")}, std::nullopt), "");
}

// A cut paste ends at its last break; the user hears of it when the cut cost what would be taken.
TEST_F(PasteEventsTest, ACutPasteEndsAtABreakAndSaysSoWhereItLostSomething) {
  // The cut falls at the space in "12345 678", so 678 is lost from the first line itself and the
  // notice follows. In "1+1\n2+2\n3+" only the unfinished third line goes, and no notice comes.
  const std::string pasted = "text 12345 notice The paste was longer than 4 MiB: only its first 4 MiB were pasted.";
  const std::string dropped =
      " at 3,4 notice The paste was longer than 4 MiB: only the files named in its first 4 MiB were dropped.";
  const struct {
    const char* id;
    std::string text;
    std::string events;
  } rows[] = {
      {"first-line-whole", "1+1\n2+2\n3+", "text 1+1\\x0a2+2"},
      {"first-line-cut", "12345 678", pasted},
      {"paths-cut", Path("a.txt") + "\n" + Path("b.txt") + "\n" + Path("a.t"),
       "drop " + Path("a.txt") + " " + Path("b.txt") + dropped},
      {"quoted-paths-cut", "'" + Path("a.txt") + "' '" + Path("b.txt") + "' '" + Path("a"),
       "drop " + Path("a.txt") + " " + Path("b.txt") + dropped},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    // The second value marks the paste as cut.
    EXPECT_EQ(Events({row.text, true}), row.events);
  }
}

}  // namespace
}  // namespace test
