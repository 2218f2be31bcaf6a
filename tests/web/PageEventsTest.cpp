// The page's lines, to the model's input: what each line gives, and nothing for a line that is
// not one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/input/PageEvents.h"
#include "tests/terminal/DescribeInput.h"

namespace {

// The events of the lines, one after the other on the same keys, written short.
std::string Read(const std::vector<std::string>& lines) {
  web::PageKeys keys;
  std::string text;
  for (const std::string& line : lines) {
    web::PageEvent event = web::ReadPageEvent(line, keys);
    for (const platform::InputEvent& input : event.events) text += (text.empty() ? "" : " ") + test::Describe(input);
    if (event.screen) text += (text.empty() ? "" : " ") + std::string("screen ") + test::Point({event.screen->cx, event.screen->cy});
  }
  return text;
}

struct Row {
  const char* id;
  std::vector<std::string> lines;
  const char* events;
};

void Check(const std::vector<Row>& rows) {
  for (const Row& row : rows) EXPECT_EQ(Read(row.lines), row.events) << "in row " << row.id;
}

TEST(PageEventsTest, KeysTypeByTheModelsRules) {
  Check({
      {"letter", {"key 65 0 a", "keyup 65"}, "+A'a' -A"},
      {"shifted", {"key 16 1 ", "key 49 1 !", "keyup 49", "keyup 16"}, "+Shift +1'!' -1 -Shift"},
      {"enter", {"key 13 0 "}, "+Enter#13"},
      {"ctrl-letter", {"key 17 2 ", "key 67 2 c"}, "+Ctrl +C#3"},
      {"punctuation", {"key 224 0 +"}, "+Punct'+'"},
      {"several-bytes", {"key 224 0 \xC3\xA9"}, "+Punct '\\xc3' '\\xa9'"},
      {"a-release-never-pressed", {"keyup 65"}, ""},
      {"repeat", {"key 37 0 ", "key 37 0 ", "keyup 37"}, "+Left +Left -Left"},
      {"blur-releases-what-is-held", {"key 16 1 ", "key 65 1 A", "blur"}, "+Shift +A'A' -A -Shift"},
  });
}

// A tab keeps Ctrl+1..8: Alt stands for Ctrl while it is held alone or with line digits, and is
// Alt again for any other key.
TEST(PageEventsTest, AltHeldAloneIsCtrlForTheLineDigits) {
  Check({
      {"alt-alone", {"key 18 4 ", "keyup 18"}, "+Ctrl -Ctrl"},
      {"alt-digits", {"key 18 4 ", "key 49 4 1", "keyup 49", "key 56 4 8", "keyup 56", "keyup 18"},
       "+Ctrl +1 -1 +8 -8 -Ctrl"},
      {"alt-nine-is-alt", {"key 18 4 ", "key 57 4 9", "keyup 57", "keyup 18"}, "+Ctrl -Ctrl +Alt +9'9' -9 -Alt"},
      {"alt-mnemonic", {"key 18 4 ", "key 67 4 c", "keyup 67", "keyup 18"}, "+Ctrl -Ctrl +Alt +C'c' -C -Alt"},
      {"alt-space", {"key 18 4 ", "key 32 4  "}, "+Ctrl -Ctrl +Alt +Space' '"},
      {"ctrl-then-alt", {"key 17 2 ", "key 18 6 "}, "+Ctrl +Alt"},
      {"blur-while-alt", {"key 18 4 ", "blur"}, "+Ctrl -Ctrl"},
  });
}

TEST(PageEventsTest, MouseDropsAndTheRest) {
  Check({
      {"click", {"press L 10 20 1", "release L 10 20"}, "press left 10,20 release left 10,20"},
      {"double", {"press L 3 4 2"}, "double left 3,4"},
      {"right", {"press R 3 4 1"}, "press right 3,4"},
      {"move", {"move 5 6"}, "move 5,6"},
      {"wheel", {"wheel 5 6 -2"}, "wheel -2 5,6"},
      {"system-menu", {"frame 61584"}, "frame 61584"},
      {"drop", {"drop 7 8\n/dropped/1/a.txt\n/dropped/1/b c.txt"}, "drop /dropped/1/a.txt /dropped/1/b c.txt at 7,8"},
      {"paste", {"paste 1+2\nrest"}, "text 1+2\\x0arest"},
      {"empty-paste", {"paste"}, "text "},
      {"notice", {"notice No room left"}, "notice No room left"},
      {"screen", {"screen 1024 768"}, "screen 1024,768"},
      {"wake", {"wake"}, "wakeup"},
  });
}

// The page never sends these; a stray line gives nothing rather than something half read.
TEST(PageEventsTest, LinesThatAreNoneOfTheFormsGiveNothing) {
  Check({
      {"empty", {""}, ""},
      {"unknown", {"jump 1 2"}, ""},
      {"key-without-modifiers", {"key 65"}, ""},
      {"key-out-of-range", {"key 300 0 a", "key 65 9 a", "key -1 0 a"}, ""},
      {"not-a-number", {"key 6x 0 a", "press L 1x 2 1", "move 1", "wheel 1 2"}, ""},
      {"button", {"press M 1 2 1", "press L 1 2 3"}, ""},
      {"frame-command", {"frame 1", "frame 61456", "frame 61536"}, ""},
      {"drop-without-paths", {"drop 1 2", "drop 1 2\n"}, ""},
      {"screen-empty", {"screen 0 5", "screen 5"}, ""},
  });
}

}  // namespace
