#pragma once

#include <chrono>
#include <optional>

#include "platform/input/InputEvent.h"

namespace terminal {

// Terminals report single clicks only: a second press of the same button soon enough and near
// enough to the first makes a double click. A third press begins anew.
class ClickCounter {
 public:
  using Clock = std::chrono::steady_clock;

  // `distance` is the size of the area around the first press, in cells, that the second must
  // fall in.
  ClickCounter(std::chrono::milliseconds time, SIZE distance) : m_time(time), m_distance(distance) {}

  platform::MousePress Count(platform::MousePress press, Clock::time_point now);

 private:
  struct Click {
    platform::MouseButton button;
    POINT point;
    Clock::time_point time;
  };
  std::chrono::milliseconds m_time;
  SIZE m_distance;
  std::optional<Click> m_first;
};

}  // namespace terminal
