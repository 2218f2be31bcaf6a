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

}  // namespace
}  // namespace test
