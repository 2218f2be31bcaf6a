#pragma once

#include <array>

#include "platform/base/Types.h"

namespace platform {

// Which keys and mouse buttons are down, as the input has said so far. There is one state: the
// modal loops take input only once every message before it is handled, so the state at the time
// of a message and the state of the input now are the same.
class KeyboardState {
 public:
  bool IsDown(UINT virtualKey) const { return virtualKey < m_down.size() && m_down[virtualKey]; }
  void SetDown(UINT virtualKey, bool down) {
    if (virtualKey < m_down.size()) m_down[virtualKey] = down;
  }
  void Clear() { m_down.fill(false); }

  // The top bit set while the key is down.
  SHORT State(UINT virtualKey) const { return IsDown(virtualKey) ? static_cast<SHORT>(0x8000) : SHORT{0}; }

  // The MK_ flags of a mouse message made now.
  WORD MouseFlags() const;

 private:
  std::array<bool, 256> m_down{};
};

}  // namespace platform
