/*
 * Marks each press as single or double by comparing it with the remembered one before it.
 */
#include "frontends/terminal/input/ClickCounter.h"

#include <cstdlib>

namespace terminal {

platform::MousePress ClickCounter::Count(platform::MousePress press, Clock::time_point now) {
  // The distance spans both sides: 4 cells allow 2 either way, and so do 5.
  bool second = m_first && m_first->button == press.button && now - m_first->time <= m_time &&
                std::abs(press.point.x - m_first->point.x) <= m_distance.cx / 2 &&
                std::abs(press.point.y - m_first->point.y) <= m_distance.cy / 2;
  if (second) {
    m_first.reset();
    press.count = platform::ClickCount::Double;
  } else {
    m_first = Click{press.button, press.point, now};
    press.count = platform::ClickCount::Single;
  }
  return press;
}

}  // namespace terminal
