/*
 * Writes small help files into a temporary folder and follows a help request through its stages:
 * recognising the format and reading one topic by its number, finding the document that belongs to
 * a help file's name, and WinHelp passing the topic to a viewer. The viewer is registered globally
 * through SetHelpViewer, so the command tests put a recording one in place first and take it out
 * before it is destroyed.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/CWinApp.h"
#include "platform/help/HelpDocument.h"
#include "platform/help/WinHelp.h"
#include "resources/ResourceIds.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr HWND kDialog = 0x500;
// The sum has to be 131572, the number of the first topic in kDocument, or the calculator cases
// find nothing.
constexpr DWORD kCalculatorTopic = HID_BASE_RESOURCE + IDD_CALCULATOR;

// Each odd line serves a case below: text ahead of the first topic, a doubled colon that stands
// for one literal colon, a remark, blank lines around and between paragraphs, a number with a
// letter in it, a repeated number, and a last line without a line feed.
const std::string kDocument =
    ":help 1\r\n"
    "Text before the first topic belongs to none.\r\n"
    ":topic 131572 The calculator window\r\n"
    "\r\n"
    "Type an expression and press Enter.\r\n"
    "::topic is not a directive here\r\n"
    ":; a remark, not shown\r\n"
    "\r\n"
    "Ctrl+1 to Ctrl+8 insert results.\r\n"
    "\r\n"
    "\r\n"
    ":topic 131574 About\r\n"
    "The About box.\r\n"
    ":topic 12x Broken number\r\n"
    "Nobody can reach this.\r\n"
    ":topic 131574 Second About\r\n"
    "Never shown.\r\n"
    ":topic 7\r\n"
    "Untitled, and the file ends without a line feed.";

class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    // With an empty root, Write would create its files relative to the working directory.
    ASSERT_FALSE(m_root.empty());
  }

  std::string Write(const fs::path& relative, const std::string& bytes) {
    fs::create_directories((m_root / relative).parent_path());
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    // Binary mode keeps the line endings exactly as given.
    std::ofstream(m_root / relative, std::ios::binary) << bytes;
    return (m_root / relative).string();
  }

  test::TemporaryFolder m_folder{"reckoner-help"};
  // Initialised from m_folder, so it has to stay declared after it.
  const fs::path m_root = m_folder.Path();
};

// The document format
TEST_F(HelpTest, TopicsAreFoundByTheirNumber) {
  std::string path = Write("RECKONER.HLP", kDocument);
  struct Case {
    const char* id;
    DWORD context;
    // No value means that the topic must not be found; an empty string means that it is found but
    // has no title.
    std::optional<std::string> title;
    std::string text;
  };
  // Blank lines at the start and end of a topic are dropped while one between paragraphs stays,
  // and each line ends in a plain line feed whatever the file used.
  const Case cases[] = {
      {"calculator", kCalculatorTopic, "The calculator window",
       "Type an expression and press Enter.\n:topic is not a directive here\n\nCtrl+1 to Ctrl+8 insert results.\n"},
      {"first-of-two-wins", 131574, "About", "The About box.\n"},
      {"untitled-last", 7, "", "Untitled, and the file ends without a line feed.\n"},
      {"missing", 42, std::nullopt, ""},
      {"broken-number-not-read-as-12", 12, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::optional<HelpTopic> topic = ReadHelpTopic(path, c.context);
    ASSERT_EQ(topic.has_value(), c.title.has_value());
    if (!topic) continue;
    EXPECT_EQ(topic->context, c.context);
    EXPECT_EQ(topic->title, *c.title);
    EXPECT_EQ(topic->text, c.text);
  }
}

TEST_F(HelpTest, LongLinesStayWholeButATopicHasABound) {
  const std::string longLine(10000, 'w');
  // Just the first character marks this line as no text. Were it read in pieces, the later ones
  // would carry no colon and could slip into the topic.
  const std::string longRemark = ":" + std::string(10000, 'r');
  std::string path = Write("LONG.HLP", ":help 1\n:topic 1 Long\n" + longLine + "\n" + longRemark +
                                           "\nafter\n:topic 2 Huge\n" + std::string(kLongestTopic + 5000, 'h'));
  std::optional<HelpTopic> longTopic = ReadHelpTopic(path, 1);
  ASSERT_TRUE(longTopic);
  // Compared inside EXPECT_TRUE, which keeps a failure from printing both texts of over 10,000
  // characters.
  EXPECT_TRUE(longTopic->text == longLine + "\nafter\n") << "a remark's second piece is not text either";
  std::optional<HelpTopic> hugeTopic = ReadHelpTopic(path, 2);
  ASSERT_TRUE(hugeTopic);
  // The bound counts the closing line feed too, so at most kLongestTopic - 1 of the letters
  // written are kept.
  EXPECT_EQ(hugeTopic->text.size(), kLongestTopic);
  EXPECT_EQ(hugeTopic->text.back(), '\n');
}

TEST_F(HelpTest, OnlyAFileOfTheFormatIsAHelpDocument) {
  struct Case {
    const char* id;
    std::string bytes;
    bool isDocument;
  };
  // The binary case passes its length because a plain conversion from the literal would stop at
  // the first NUL.
  const Case cases[] = {
      {"header", ":help 1\n:topic 1 A\nText\n", true},
      {"byte-order-mark", "\xEF\xBB\xBF:help 1\r\n:topic 1 A\r\nText\r\n", true},
      {"no-header", ":topic 1 A\nText\n", false},
      {"other-version", ":help 2\n:topic 1 A\nText\n", false},
      {"binary", std::string("?_\x03\0\x2d\0\0\0\xff\xff\xff\xff:topic 1 A\n", 21), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::string path = Write(std::string(c.id) + ".HLP", c.bytes);
    EXPECT_EQ(IsHelpDocument(path), c.isDocument);
    // Reading has to apply the same format check: the files without a header and with another
    // version both hold a topic 1, yet none may be returned.
    EXPECT_EQ(ReadHelpTopic(path, 1).has_value(), c.isDocument);
  }
  fs::create_directory(m_root / "folder.HLP");
  EXPECT_FALSE(IsHelpDocument((m_root / "folder.HLP").string()));
  EXPECT_FALSE(ReadHelpTopic((m_root / "missing.HLP").string(), 1));
}

// Where the document is looked for
TEST_F(HelpTest, TheDocumentIsFoundBesideTheHelpFileOrInItsInstalledPlace) {
  const std::string helpFile = (m_root / "bin" / "RECKONER.HLP").string();
  fs::create_directories(m_root / "bin");
  EXPECT_EQ(FindHelpDocument(helpFile), std::nullopt);

  // canonical needs an existing file, so the document is written first. It also makes the expected
  // answer a path with its links resolved, not the one put together from the help file's name.
  const std::string installed = fs::canonical(Write("share/reckoner/RECKONER.HLP", kDocument));
  EXPECT_EQ(FindHelpDocument(helpFile), installed);

  const std::string beside = fs::canonical(Write("bin/reckoner.hlp", kDocument));
  EXPECT_EQ(FindHelpDocument(helpFile), beside) << "beside it, in whatever case, before the installed one";

  // On a case-sensitive file system reckoner.hlp is still in bin, yet the installed copy is
  // expected: the foreign file with the exact name is the one judged there.
  Write("bin/RECKONER.HLP", "a help file of some other program");
  EXPECT_EQ(FindHelpDocument(helpFile), installed) << "a file of another format is passed over";
}

// WinHelp and the viewer
class RecordingViewer : public HelpViewer {
 public:
  // Records the call before answering, so a topic refused with `accepts` false still appears in
  // `shown`.
  bool ShowTopic(HWND owner, const std::string& documentPath, const HelpTopic& topic) override {
    shown.push_back({owner, documentPath, topic.context, topic.title});
    return accepts;
  }
  void Close() override { ++closed; }

  struct Shown {
    HWND owner;
    std::string documentPath;
    DWORD context;
    std::string title;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  int closed = 0;
  bool accepts = true;
};

class HelpCommandTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    // Canonical, so that it equals as a string the document path that the viewer receives.
    m_helpFile = fs::canonical(Write("RECKONER.HLP", kDocument));
    SetHelpViewer(&m_viewer);
  }
  void TearDown() override {
    // The registered pointer leads to a member of this fixture and must be withdrawn before the
    // fixture is destroyed.
    SetHelpViewer(nullptr);
    HelpTest::TearDown();
  }

  RecordingViewer m_viewer;
  std::string m_helpFile;
};

TEST_F(HelpCommandTest, HelpContextShowsTheTopicAndQuitClosesIt) {
  EXPECT_TRUE(WinHelp(kDialog, m_helpFile.c_str(), HELP_CONTEXT, kCalculatorTopic));
  EXPECT_EQ(m_viewer.shown, (std::vector<RecordingViewer::Shown>{
                                {kDialog, m_helpFile, kCalculatorTopic, "The calculator window"}}));
  EXPECT_TRUE(WinHelp(kDialog, m_helpFile.c_str(), HELP_QUIT, 0));
  EXPECT_EQ(m_viewer.closed, 1);
  EXPECT_TRUE(WinHelp(kDialog, m_helpFile.c_str(), HELP_QUIT, 0));
  EXPECT_EQ(m_viewer.closed, 1) << "closed once, and only what WinHelp opened";
}

TEST_F(HelpCommandTest, HelpContextFailsWhenThereIsNothingToShowOrNoOneToShowIt) {
  struct Case {
    const char* id;
    std::string helpFile;
    DWORD context;
    bool viewerRegistered;
    bool viewerAccepts;
  };
  // Each case spoils one condition of a request that would otherwise succeed.
  const Case cases[] = {
      {"no-help-file", (m_root / "NOWHERE.HLP").string(), kCalculatorTopic, true, true},
      {"no-such-topic", m_helpFile, 99, true, true},
      {"no-viewer", m_helpFile, kCalculatorTopic, false, true},
      {"viewer-cannot-show", m_helpFile, kCalculatorTopic, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RecordingViewer viewer;
    viewer.accepts = c.viewerAccepts;
    SetHelpViewer(c.viewerRegistered ? &viewer : nullptr);
    EXPECT_FALSE(WinHelp(kDialog, c.helpFile.c_str(), HELP_CONTEXT, c.context));
    // Quitting succeeds even with no viewer or nothing open, and a topic the viewer refused does
    // not count as open.
    EXPECT_TRUE(WinHelp(kDialog, c.helpFile.c_str(), HELP_QUIT, 0));
    EXPECT_EQ(viewer.closed, 0) << "nothing was opened, so nothing is closed";
    // `viewer` ends with this round, so its registration has to end first.
    SetHelpViewer(nullptr);
  }
  EXPECT_FALSE(WinHelp(kDialog, nullptr, HELP_CONTEXT, kCalculatorTopic));
  EXPECT_FALSE(WinHelp(kDialog, m_helpFile.c_str(), 0x7777, 0)) << "an unknown command";
}

}  // namespace
