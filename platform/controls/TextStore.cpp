#include "platform/controls/TextStore.h"

#include <algorithm>
#include <cstring>

namespace platform {

const char* TextStore::Add(std::string_view text) {
  std::size_t size = text.size() + 1;
  char* copy;
  if (size <= m_room) {
    copy = m_free;
    m_free += size;
    m_room -= size;
  } else if (size > kBlockLimit) {
    // A text of its own, beside the block being filled.
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    copy = m_blocks.back().get();
  } else {
    // What is left of the full block stays unused.
    m_unused += m_room;
    std::size_t block = std::max(m_nextBlock, size);
    m_nextBlock = std::min(m_nextBlock * 2, kBlockLimit);
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(block));
    copy = m_blocks.back().get();
    m_free = copy + size;
    m_room = block - size;
  }
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  m_used += size;
  return copy;
}

}  // namespace platform
