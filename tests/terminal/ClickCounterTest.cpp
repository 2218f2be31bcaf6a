/*
 * Feeds timed mouse presses to a ClickCounter and checks whether each comes back as a single or a
 * double click. A count depends on the presses before it, so each row has a counter of its own and
 * its presses go in order. Time is passed in, not read from a clock, which lets the rows stand
 * exactly on the limit: 500 ms still pairs, 501 ms does not.
 */
#include "frontends/terminal/input/ClickCounter.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using namespace std::chrono_literals;
using platform::ClickCount;
using platform::MouseButton;
using terminal::ClickCounter;

struct Press {
  MouseButton button;
  POINT point;
  std::chrono::milliseconds at;
};

// Each row: presses in order, and the count each gets. Double-click time 500 ms, area 2 x 2 cells.
TEST(ClickCounterTest, SecondPressSoonAndNearIsADoubleClick) {
  const struct {
    const char* id;
    std::vector<Press> presses;
    std::vector<ClickCount> counts;
  } rows[] = {
      {"same-cell-soon", {{MouseButton::Left, {5, 5}, 0ms}, {MouseButton::Left, {5, 5}, 500ms}},
       {ClickCount::Single, ClickCount::Double}},
      {"too-late", {{MouseButton::Left, {5, 5}, 0ms}, {MouseButton::Left, {5, 5}, 501ms}},
       {ClickCount::Single, ClickCount::Single}},
      {"next-cell", {{MouseButton::Left, {5, 5}, 0ms}, {MouseButton::Left, {6, 4}, 100ms}},
       {ClickCount::Single, ClickCount::Double}},
      {"too-far", {{MouseButton::Left, {5, 5}, 0ms}, {MouseButton::Left, {7, 5}, 100ms}},
       {ClickCount::Single, ClickCount::Single}},
      {"other-button", {{MouseButton::Left, {5, 5}, 0ms}, {MouseButton::Right, {5, 5}, 100ms}},
       {ClickCount::Single, ClickCount::Single}},
      {"third-begins-anew",
       {{MouseButton::Left, {5, 5}, 0ms}, {MouseButton::Left, {5, 5}, 100ms}, {MouseButton::Left, {5, 5}, 200ms}},
       {ClickCount::Single, ClickCount::Double, ClickCount::Single}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    ClickCounter counter(500ms, SIZE{2, 2});
    ClickCounter::Clock::time_point start{};
    for (std::size_t i = 0; i < row.presses.size(); ++i) {
      const Press& press = row.presses[i];
      // The press goes in marked Single, so a Double in the result can only come from the counter.
      // A step from 5,5 to 6,4 still pairs, while 7,5, two columns away, does not.
      auto counted = counter.Count({press.button, press.point, ClickCount::Single}, start + press.at);
      EXPECT_EQ(counted.count, row.counts[i]) << "press " << i;
    }
  }
}

}  // namespace
}  // namespace test
