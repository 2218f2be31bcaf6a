/*
 * Plays a program's copy command against the clipboard calls, then the desktop's side that brings
 * text in from outside. Each fixture test starts on a reset clipboard with a listener that appends
 * what is passed on to m_heard, so a test can compare both what the clipboard holds and what was
 * announced. Failures are switched on call by call. Who owns a block is read from GlobalFree,
 * which returns null when it freed the block and the handle itself when it did not. The last two
 * tests are plain tables for the line-end conversions and leave the clipboard alone.
 */
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clipboard/Clipboard.h"
#include "platform/clipboard/ClipboardLineEnds.h"
#include "platform/memory/GlobalMemory.h"

namespace {

constexpr HWND kDialog = 0x500;

// What the copy commands show: 0 for nothing, else the string id of their message.
enum CopyMessage { kCopied = 0, kCannotOpen = 148, kCannotEmpty = 149, kCannotSet = 150 };

class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetClipboard();
    // The lambda holds a bare pointer to this fixture, so it must not be called once the test
    // object is gone.
    SetClipboardListener([this](const std::string& text) { m_heard.push_back(text); });
  }
  void TearDown() override { ResetClipboard(); }

  // The copy command's steps, with the block's fate checked on the refused path.
  CopyMessage Copy(const std::string& text) {
    // Returns without closing, since a refused open leaves nothing to close; each later exit
    // closes the clipboard.
    if (!OpenClipboard(kDialog)) return kCannotOpen;
    if (!EmptyClipboard()) {
      CloseClipboard();
      return kCannotEmpty;
    }
    // The extra byte is for the terminating zero, so an empty text still gets a block of one byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    CopyMessage message = kCopied;
    if (SetClipboardData(CF_TEXT, block) == nullptr) {
      message = kCannotSet;
      EXPECT_EQ(GlobalFree(block), nullptr) << "a refused block stays the caller's to free";
    } else {
      // This call is expected to fail: the block has to survive it, because the clipboard goes on
      // using it.
      EXPECT_EQ(GlobalFree(block), block) << "the clipboard owns the block it took";
    }
    CloseClipboard();
    return message;
  }

  std::vector<std::string> m_heard;
};

// The copy command and its three failures
TEST_F(ClipboardTest, EachRefusalGetsItsMessageAndTheClipboardGoesOn) {
  struct Case {
    const char* id;
    std::vector<ClipboardCall> failing;
    CopyMessage message;
    std::optional<std::string> textAfter;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"copies", {}, kCopied, "1+1 = 2\r\n;note\r\n", {"1+1 = 2\r\n;note\r\n"}},
      {"open-fails", {ClipboardCall::Open}, kCannotOpen, "before", {}},
      {"empty-fails", {ClipboardCall::Empty}, kCannotEmpty, "before", {}},
      // The clipboard was emptied before it refused the text: it is left empty.
      {"set-fails", {ClipboardCall::SetData}, kCannotSet, std::nullopt, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ResetClipboard();
    ASSERT_TRUE(ReceiveDesktopClipboardText("before"));
    // What was heard up to here is dropped, so the comparison below sees just what Copy caused.
    m_heard.clear();
    SetClipboardListener([this](const std::string& text) { m_heard.push_back(text); });
    for (ClipboardCall call : c.failing) SetClipboardCallFails(call, true);

    EXPECT_EQ(Copy("1+1 = 2\r\n;note\r\n"), c.message);
    EXPECT_EQ(ClipboardText(), c.textAfter);
    EXPECT_EQ(m_heard, c.heard);
    // Switched off before the second copy, which would otherwise be refused too. That copy can
    // then fail to open only if the first one left the clipboard open.
    for (ClipboardCall call : c.failing) SetClipboardCallFails(call, false);
    EXPECT_EQ(Copy("again"), kCopied) << "every failing path closed the clipboard";
  }
}

// An empty text reads back as an empty string, whereas nullopt stands for a clipboard that holds
// no text.
TEST_F(ClipboardTest, AnEmptyTextIsStillAText) {
  EXPECT_EQ(Copy(""), kCopied);
  EXPECT_EQ(ClipboardText(), std::string());
  EXPECT_EQ(m_heard, std::vector<std::string>{""});
}

// Open, close and the calls that need the clipboard open
TEST_F(ClipboardTest, TheClipboardIsOpenForOneAtATime) {
  ASSERT_TRUE(OpenClipboard(kDialog));
  EXPECT_FALSE(OpenClipboard(kDialog));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_TRUE(m_heard.empty()) << "nothing changed, so nothing is passed on";
}

TEST_F(ClipboardTest, CallsOnAClosedClipboardFail) {
  ASSERT_TRUE(ReceiveDesktopClipboardText("kept"));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(ClipboardText(), "kept");
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(ClipboardTest, OnlyTextInAValidBlockIsTaken) {
  ASSERT_TRUE(OpenClipboard(kDialog));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2);
  EXPECT_EQ(SetClipboardData(CF_TEXT + 1, block), nullptr) << "another format";
  HGLOBAL freed = GlobalAlloc(GMEM_MOVEABLE, 2);
  GlobalFree(freed);
  EXPECT_EQ(SetClipboardData(CF_TEXT, freed), nullptr) << "a freed block";
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr) << "no block";
  CloseClipboard();
  EXPECT_EQ(GlobalFree(block), nullptr);
}

// What the clipboard holds and when it lets go of it
TEST_F(ClipboardTest, EmptyingFreesTheBlockItHeld) {
  ASSERT_EQ(Copy("first"), kCopied);
  ASSERT_TRUE(OpenClipboard(kDialog));
  // The clipboard owns this block, so the test locks it but does not free it. The handle is kept
  // past EmptyClipboard merely to ask for its size, which is 0 for a block that no longer exists.
  HGLOBAL held = GetClipboardData(CF_TEXT);
  ASSERT_NE(held, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(held)), "first");
  GlobalUnlock(held);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GlobalSize(held), 0u) << "the old text's block is gone";
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
}

TEST_F(ClipboardTest, TheTextEndsAtItsZeroByteOrAtTheBlocksEnd) {
  ASSERT_TRUE(OpenClipboard(kDialog));
  // Three bytes for three characters leave no room for a zero, so the reader must stop at the
  // block's size.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(block), "abc", 3);
  GlobalUnlock(block);
  ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), "abc");
  // Copy fills four bytes here: x, zero, y, zero. The text read back ends at the first zero.
  EXPECT_EQ(Copy(std::string("x\0y", 3)), kCopied);
  EXPECT_EQ(ClipboardText(), "x");
}

// The desktop's side
TEST_F(ClipboardTest, TheDesktopsTextComesInWhileNoOneHasTheClipboardOpen) {
  ASSERT_TRUE(ReceiveDesktopClipboardText("3,5"));
  EXPECT_EQ(ClipboardText(), "3,5");
  EXPECT_TRUE(m_heard.empty()) << "the desktop's own text is not sent back to it";
  ASSERT_TRUE(OpenClipboard(kDialog));
  EXPECT_FALSE(ReceiveDesktopClipboardText("later"));
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), "3,5");
}

TEST_F(ClipboardTest, AReadTakesInTheDesktopsTextOncePerOpening) {
  int asked = 0;
  std::optional<std::string> desktop = "from the desktop";
  // Captures by reference, so assigning to desktop below changes what the next question is
  // answered with.
  SetClipboardProvider([&] {
    ++asked;
    return desktop;
  });
  ASSERT_TRUE(ReceiveDesktopClipboardText("ours"));
  EXPECT_EQ(ClipboardText(), "ours") << "only a program's read asks";

  ASSERT_TRUE(OpenClipboard(kDialog));
  HGLOBAL first = GetClipboardData(CF_TEXT);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(first)), "from the desktop");
  GlobalUnlock(first);
  desktop = "changed meanwhile";
  EXPECT_EQ(GetClipboardData(CF_TEXT), first) << "the block stays valid while the clipboard is open";
  CloseClipboard();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(m_heard.empty()) << "the desktop's own text is not sent back to it";

  // A program that put its own text on the clipboard reads that text back.
  ASSERT_TRUE(OpenClipboard(kDialog));
  // Emptying makes the content the program's own, even with nothing put there: the read gives null
  // without asking, and the count stays 1.
  EmptyClipboard();
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  EXPECT_EQ(asked, 1);

  // A desktop without text to give leaves the clipboard as it is.
  desktop.reset();
  // Copy uses an opening of its own without reading. The two reads that follow share a later
  // opening, so together they raise the count from 1 to 2.
  ASSERT_EQ(Copy("mine"), kCopied);
  ASSERT_TRUE(OpenClipboard(kDialog));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "mine");
  GlobalUnlock(GetClipboardData(CF_TEXT));
  CloseClipboard();
  EXPECT_EQ(asked, 2);
}

// Line ends between the clipboard ("\r\n") and the desktop's or the terminal's ("\n").
TEST(ClipboardLineEnds, OutWithLineFeeds) {
  // Only a "\r" directly before a "\n" is dropped. In "\r\r\n" the first one stays, which gives
  // "\r\n".
  const struct {
    const char* id;
    std::string clipboardText;
    std::string outsideText;
  } rows[] = {
      {"lines", "1+1 = 2\r\n;note\r\n", "1+1 = 2\n;note\n"},
      {"empty", "", ""},
      {"lone-cr-kept", "a\rb", "a\rb"},
      {"cr-at-end", "a\r", "a\r"},
      {"cr-before-crlf", "a\rb\r\r\n", "a\rb\r\n"},
      {"utf8", "\xc3\xa4 = 1\r\n", "\xc3\xa4 = 1\n"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::TextWithLineFeeds(row.clipboardText), row.outsideText) << row.id;
  }
}

TEST(ClipboardLineEnds, InWithClipboardLineEnds) {
  // A lone "\r" becomes a full line end here although the other direction keeps it. The explicit
  // length 8 counts "2+3", the zero and "junk"; without it the string would end at the zero.
  const struct {
    const char* id;
    std::string outsideText;
    std::string clipboardText;
  } rows[] = {
      {"lf", "2+3\n4\n", "2+3\r\n4\r\n"},
      {"crlf-kept", "2+3\r\n4", "2+3\r\n4"},
      {"lone-cr", "2\r3", "2\r\n3"},
      {"cut-at-zero", std::string("2+3\0junk", 8), "2+3"},
      {"no-line-end", "2*SIN(30)", "2*SIN(30)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::ClipboardTextOf(row.outsideText), row.clipboardText) << row.id;
  }
}

}  // namespace
