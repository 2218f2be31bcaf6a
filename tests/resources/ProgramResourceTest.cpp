/*
 * Checks the program's built-in resource tables by looking them up as the program would, by number
 * or by name. The tests walk the pictures, the dialog controls and the accelerator entries for
 * consistency, then compare the lookups handed to the window system with direct calls of the Find
 * functions. The lookups take no set-up, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"

namespace {

// Every picture is as wide and as high as it says, in letters of its own palette
TEST(ResourceTest, PicturesAreCompleteAndUseOnlyTheirPalettes) {
  struct Row {
    const char* id;
    const resources::Image* image;
  };
  // The rows below take the addresses of images[0] and images[1], so a missing icon or a wrong
  // number of images has to stop the test first.
  const resources::Icon* icon = resources::FindIcon(IDI_CALCULATOR);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->images.size(), 2u);
  const Row rows[] = {
      {"icon-32", &icon->images[0]},
      {"icon-16", &icon->images[1]},
      {"moth", resources::FindBitmap("MOTHU")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ASSERT_NE(row.image, nullptr);
    std::set<char> letters;
    // The transparent entry has a letter too, so it counts as part of the palette like a colour.
    for (const resources::PaletteEntry& entry : row.image->palette) letters.insert(entry.letter);
    ASSERT_EQ(static_cast<int>(row.image->rows.size()), row.image->height);
    for (std::string_view line : row.image->rows) {
      ASSERT_EQ(static_cast<int>(line.size()), row.image->width);
      for (char letter : line) ASSERT_TRUE(letters.contains(letter)) << letter;
    }
  }
  EXPECT_EQ(icon->images[0].width, 32);
  EXPECT_EQ(icon->images[0].colors, 16);
  EXPECT_EQ(icon->images[1].width, 16);
  // The loop has already stopped the test if this bitmap is missing, so the pointer can be used
  // unchecked here.
  EXPECT_EQ(resources::FindBitmap("MOTHU")->colors, 256);
}

// The tab order of a template is its order; every id but -1 appears once
TEST(ResourceTest, DialogControlIdsAreUnique) {
  for (unsigned id : {IDD_CALCULATOR, IDD_ABOUTBOX}) {
    SCOPED_TRACE(id);
    const resources::DialogTemplate* dialog = resources::FindDialog(id);
    ASSERT_NE(dialog, nullptr);
    std::set<int> ids;
    for (const resources::ControlTemplate& control : dialog->controls) {
      if (control.id == -1) continue;
      // insert gives false in second when the id is already in the set, which is how a duplicate
      // shows.
      EXPECT_TRUE(ids.insert(control.id).second) << control.id;
    }
  }
  EXPECT_EQ(resources::FindDialog(IDD_CALCULATOR + 1), nullptr) << "no dialog between the two";
}

TEST(ResourceTest, AcceleratorEntriesAreVirtualKeysWithOneEntryPerKey) {
  const resources::AcceleratorTable* table = resources::FindAcceleratorTable(IDR_CALCULATOR_KEYS);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->entries.size(), 12u);
  std::set<std::pair<int, int>> keys;
  for (const resources::AcceleratorEntry& entry : table->entries) {
    EXPECT_TRUE(entry.flags & resources::FVIRTKEY);
    // The pair holds the flags as well, so one key may appear twice with different modifiers; only
    // the same key with the same flags fails.
    EXPECT_TRUE(keys.insert({entry.flags, entry.key}).second) << entry.key;
  }
}

// What the window system is given finds the same resources
TEST(ResourceTest, TheProgramHandsOverEveryLookupAndTheFrameworksTextsAreAmongItsStrings) {
  platform::ResourceLookups lookups = resources::ProgramResources();
  ASSERT_TRUE(lookups.dialog && lookups.menu && lookups.accelerators && lookups.icon && lookups.bitmap && lookups.string);
  // These comparisons are of pointers: the lookup must give the very same object, not an equal
  // copy.
  EXPECT_EQ(lookups.dialog(IDD_CALCULATOR), resources::FindDialog(IDD_CALCULATOR));
  EXPECT_NE(lookups.menu(IDR_RESULTS_MENU), nullptr);
  EXPECT_EQ(lookups.accelerators(IDR_CALCULATOR_KEYS), resources::FindAcceleratorTable(IDR_CALCULATOR_KEYS));
  EXPECT_EQ(lookups.icon(IDI_CALCULATOR), resources::FindIcon(IDI_CALCULATOR));
  EXPECT_EQ(lookups.bitmap("MOTHU"), resources::FindBitmap("MOTHU"));
  EXPECT_STREQ(lookups.string(IDS_QUIT_PROMPT), "Quit Reckoner?");
  EXPECT_STREQ(resources::FindString(resources::IDS_MAX_CHARS), "Please enter no more than %1 characters.");
  EXPECT_STREQ(resources::FindString(IDS_CALC_ERROR_BASE + 11), "Power expected");
  EXPECT_EQ(resources::FindString(99), nullptr);
}

}  // namespace
