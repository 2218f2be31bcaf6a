#include "platform/controls/TextStore.h"

#include <algorithm>
#include <cstring>

namespace platform {

TextStore::Place TextStore::Add(std::string_view text) {
  std::size_t size = text.size() + 1;
  std::size_t block = m_filling;
  std::size_t offset = m_free;
  if (size <= m_room) {
    m_free += size;
    m_room -= size;
  } else if (size > kBlockLimit) {
    // A text of its own, beside the block being filled.
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    block = m_blocks.size() - 1;
    offset = 0;
  } else {
    // What is left of the full block stays unused.
    m_unused += m_room;
    std::size_t blockSize = std::max(m_nextBlock, size);
    m_nextBlock = std::min(m_nextBlock * 2, kBlockLimit);
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
    block = m_filling = m_blocks.size() - 1;
    offset = 0;
    m_free = size;
    m_room = blockSize - size;
  }
  char* copy = m_blocks[block].get() + offset;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  m_used += size;
  return Placed(block, offset);
}

}  // namespace platform
