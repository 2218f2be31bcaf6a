#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Messages.h"

// The texts of a dropped file, gathered a few hundred at a time and sent to the box's parent in
// one WM_CALCULATE_LINES (lParam: DroppedLines*). The parent calculates them in their order as if
// each were typed into the box and calculated, and answers how many it took: a text it did not
// take stands in the box, and no later text of the drop is sent. With wParam kAllOrNone, sent
// while the screen is about to be shown, it takes all of them at once or none, and shows nothing
// of its own (no message).
inline constexpr UINT WM_CALCULATE_LINES = WM_USER + 0x101;
inline constexpr WPARAM kAllOrNone = 1;

class DroppedLines {
 public:
  // Enough that the controls' part of a hand-over is spread thin over its lines.
  static constexpr std::size_t kMostTexts = 512;

  std::size_t Count() const { return m_count; }
  bool IsFull() const { return m_count == kMostTexts; }
  std::string_view operator[](std::size_t index) const { return m_texts[index]; }
  // The strings are kept and reused: gathering the next texts costs no allocation for each.
  void Add(const std::string& text) {
    if (m_count == m_texts.size()) m_texts.emplace_back();
    m_texts[m_count++].assign(text);
  }
  void Clear() { m_count = 0; }

 private:
  std::vector<std::string> m_texts;
  std::size_t m_count = 0;
};
