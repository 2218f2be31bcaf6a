#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/controls/ItemList.h"

// The selection of a list kept beside its items must say what the items' own flags say, through
// inserts and deletions anywhere, whatever was selected before.
namespace test {
namespace {

std::vector<int> FlagsSet(const platform::ItemList& items) {
  std::vector<int> indices;
  for (int index = 0; index < items.Count(); ++index)
    if (items[index].selected) indices.push_back(index);
  return indices;
}

TEST(ItemListSelectionTest, TheSelectionFollowsTheFlagsThroughEveryChange) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    platform::ItemList items;
    std::vector<bool> model;
    for (int step = 0; step < 60; ++step) {
      int count = items.Count();
      int at = count == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(count + 1));
      int other = count == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(count));
      bool state = random() % 2 == 0;
      switch (random() % 8) {
        case 0:
        case 1:
          items.Insert(at, "x");
          model.insert(model.begin() + at, false);
          break;
        case 2:
          if (count == 0) break;
          items.Erase(other);
          model.erase(model.begin() + other);
          break;
        case 3:
        case 4:
          if (count == 0) break;
          items.SetSelected(other, state);
          model[static_cast<std::size_t>(other)] = state;
          break;
        case 5:
        case 6: {
          items.SelectRange(at, other, state);
          int first = std::max(std::min(at, other), 0), last = std::min(std::max(at, other), count - 1);
          for (int index = first; index <= last; ++index) model[static_cast<std::size_t>(index)] = state;
          break;
        }
        default:
          items.SelectAll(state);
          model.assign(model.size(), state);
      }
      std::vector<int> expected;
      for (std::size_t index = 0; index < model.size(); ++index)
        if (model[index]) expected.push_back(static_cast<int>(index));
      ASSERT_EQ(FlagsSet(items), expected);
      ASSERT_EQ(items.SelectedIndices(items.Count()), expected);
      ASSERT_EQ(items.SelectedCount(), static_cast<int>(expected.size()));
      int room = static_cast<int>(random() % 4);
      ASSERT_EQ(items.SelectedIndices(room),
                std::vector<int>(expected.begin(), expected.begin() + std::min<std::size_t>(room, expected.size())));
    }
  }
}

// The texts lie packed together and are packed afresh as deleted ones pile up: every item keeps
// its own text, with a NUL after it, through inserts and deletions anywhere and texts of every
// length, a text longer than the blocks they are packed in too.
TEST(ItemListTextsTest, EveryItemKeepsItsTextThroughEveryChange) {
  std::mt19937 random(11);
  platform::ItemList items;
  std::vector<std::string> model;
  for (int step = 0; step < 6000; ++step) {
    SCOPED_TRACE(step);
    int count = items.Count();
    if (step % 2500 == 2499) {
      items.Clear();
      model.clear();
    } else if (step % 700 == 0) {
      ASSERT_EQ(items.Append(std::string(100000, 'w')), count);
      model.push_back(std::string(100000, 'w'));
    } else if (count > 0 && (random() % 3 == 0 || count > 400)) {
      int at = static_cast<int>(random() % static_cast<unsigned>(count));
      items.Erase(at);
      model.erase(model.begin() + at);
    } else {
      int at = static_cast<int>(random() % static_cast<unsigned>(count + 1));
      std::string text(random() % 400, static_cast<char>('a' + step % 26));
      ASSERT_EQ(items.Insert(at, text), at);
      model.insert(model.begin() + at, text);
    }
    ASSERT_EQ(items.Count(), static_cast<int>(model.size()));
    for (int index = 0; index < items.Count(); ++index) {
      std::string_view text = items[index].text;
      ASSERT_EQ(text, model[static_cast<std::size_t>(index)]) << "item " << index;
      ASSERT_EQ(text.data()[text.size()], '\0');
    }
  }
}

}  // namespace
}  // namespace test
