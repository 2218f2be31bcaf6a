/*
 * Expands a key with its modifiers into the list of presses and releases it stands for, then
 * compares that list as one line of text. Describe writes the line, so a wrong order, key or
 * character shows up in a single string comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/KeyChord.h"
#include "platform/base/VirtualKeys.h"

namespace test {
namespace {

using platform::Modifiers;

// Writes a press as "+key", with ":character" when it types one, and a release as "-key". A space
// follows each event, so the expected strings end in one.
std::string Describe(const std::vector<platform::InputEvent>& events) {
  std::string text;
  for (const platform::InputEvent& event : events) {
    if (const auto* press = std::get_if<platform::KeyPress>(&event))
      text += "+" + std::to_string(press->virtualKey) + (press->character ? std::string(":") + press->character : "");
    else if (const auto* release = std::get_if<platform::KeyRelease>(&event))
      text += "-" + std::to_string(release->virtualKey);
    text += " ";
  }
  return text;
}

// A terminal's chord becomes every key it stands for
TEST(KeyChordTest, ModifiersArePressedAroundTheKeyAndReleasedInTheOppositeOrder) {
  struct Row {
    const char* id;
    UINT key;
    Modifiers modifiers;
    std::string events;
  };
  // In "alt-space" the first of the two spaces after "+32:" is the typed character and the second
  // is the separator.
  const Row rows[] = {
      {"plain", 'A', Modifiers::None, "+65:a -65 "},
      {"shift-types-a-capital", 'A', Modifiers::Shift, "+16 +65:A -65 -16 "},
      {"ctrl-digit-types-nothing", '1', Modifiers::Control, "+17 +49 -49 -17 "},
      {"all-three", VK_DOWN, Modifiers::Shift | Modifiers::Control | Modifiers::Alt,
       "+16 +17 +18 +40 -40 -18 -17 -16 "},
      {"alt-space", VK_SPACE, Modifiers::Alt, "+18 +32:  -32 -18 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(Describe(platform::KeyChord(row.key, row.modifiers)), row.events);
  }
  EXPECT_EQ(Describe(platform::KeyChord(VK_PUNCTUATION, Modifiers::Shift, '+')), "+16 +224:+ -224 -16 ")
      << "a character of the front end's own";
}

}  // namespace
}  // namespace test
