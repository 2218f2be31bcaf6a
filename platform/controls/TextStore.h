#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// The texts of a list, each followed by a NUL, packed one after another in blocks that are filled
// in turn: a text costs its bytes and its NUL, and no allocation or header of its own. A text
// that goes leaves its bytes unused; once they outweigh the bytes in use, the list packs what it
// keeps into a new store (ItemList does, since only it knows which texts are kept).
class TextStore {
 public:
  TextStore() = default;
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  TextStore(TextStore&&) = default;
  TextStore& operator=(TextStore&&) = default;

  // A copy of `text` with a NUL after it, which stays where it is as long as the store lives.
  const char* Add(std::string_view text);
  // A text of `length` bytes was given up.
  void Release(std::size_t length) {
    m_used -= length + 1;
    m_unused += length + 1;
  }
  // Worth packing afresh: much space and more unused than used.
  bool WantsPacking() const { return m_unused >= kBlockLimit && m_unused > m_used; }

 private:
  // Blocks start small, for the many short lists, and grow to this size.
  static constexpr std::size_t kFirstBlock = 256;
  static constexpr std::size_t kBlockLimit = std::size_t{64} << 10;

  std::vector<std::unique_ptr<char[]>> m_blocks;
  char* m_free = nullptr;  // in the last block
  std::size_t m_room = 0;  // left after m_free
  std::size_t m_nextBlock = kFirstBlock;
  std::size_t m_used = 0;
  std::size_t m_unused = 0;
};

}  // namespace platform
