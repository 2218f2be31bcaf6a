#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// The texts of a list, each followed by a NUL, packed one after another in blocks that are filled
// in turn: a text costs its bytes and its NUL, and no allocation or header of its own, and is
// found by a place of 32 bits. A text that goes leaves its bytes unused; once they outweigh the
// bytes in use, the list packs what it keeps into a new store (ItemList does, since only it knows
// which texts are kept).
class TextStore {
 public:
  // The block in the high half, the offset in it in the low half.
  using Place = std::uint32_t;

  TextStore() = default;
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  TextStore(TextStore&&) = default;
  TextStore& operator=(TextStore&&) = default;

  // Room for another text of any length: a store of 65,536 blocks is full, about 4 GiB of texts.
  bool HasRoom() const { return m_blocks.size() + 1 < kMostBlocks; }
  // A copy of `text` with a NUL after it, which stays where it is as long as the store lives.
  // Only with room.
  Place Add(std::string_view text);
  const char* Text(Place place) const { return m_blocks[place >> 16].get() + (place & 0xFFFF); }
  // A text of `length` bytes was given up.
  void Release(std::size_t length) {
    m_used -= length + 1;
    m_unused += length + 1;
  }
  // Worth packing afresh: much space and more unused than used.
  bool WantsPacking() const { return m_unused >= kBlockLimit && m_unused > m_used; }

 private:
  // Blocks start small, for the many short lists, and grow to the most an offset reaches.
  static constexpr std::size_t kFirstBlock = 256;
  static constexpr std::size_t kBlockLimit = std::size_t{1} << 16;
  static constexpr std::size_t kMostBlocks = std::size_t{1} << 16;

  Place Placed(std::size_t block, std::size_t offset) const { return static_cast<Place>(block << 16 | offset); }

  std::vector<std::unique_ptr<char[]>> m_blocks;
  std::size_t m_filling = 0;  // the block being filled
  std::size_t m_free = 0;     // its first free byte
  std::size_t m_room = 0;     // left after that
  std::size_t m_nextBlock = kFirstBlock;
  std::size_t m_used = 0;
  std::size_t m_unused = 0;
};

}  // namespace platform
