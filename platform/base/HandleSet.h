#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/Handles.h"

namespace platform {

// A few window handles in ascending order, kept in one block: adding and removing one takes no
// allocation once the block has grown to the number of windows.
class HandleSet {
 public:
  using const_iterator = std::vector<HWND>::const_iterator;

  const_iterator begin() const { return m_handles.begin(); }
  const_iterator end() const { return m_handles.end(); }
  bool contains(HWND handle) const { return std::binary_search(m_handles.begin(), m_handles.end(), handle); }
  void insert(HWND handle) {
    auto at = std::lower_bound(m_handles.begin(), m_handles.end(), handle);
    if (at == m_handles.end() || *at != handle) m_handles.insert(at, handle);
  }
  void erase(HWND handle) {
    auto at = std::lower_bound(m_handles.begin(), m_handles.end(), handle);
    if (at != m_handles.end() && *at == handle) m_handles.erase(at);
  }
  void clear() { m_handles.clear(); }

 private:
  std::vector<HWND> m_handles;
};

}  // namespace platform
