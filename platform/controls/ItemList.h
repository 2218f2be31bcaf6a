#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/controls/IndexRanges.h"
#include "platform/controls/TextStore.h"
#include "platform/base/Types.h"

namespace platform {

// An item as a list hands it out: its text, followed by a NUL, lasts until the list next changes.
struct ListItem {
  std::string_view text;
  DWORD data = 0;
  bool selected = false;
};

// The items of a list box or of a combo box's list, in their order. Appending and inserting at
// either end take constant time whatever the length, and so does counting the selection; clearing
// the selection and listing it cost what is selected, not the length of the list. An item takes
// 12 bytes and its text with a NUL, packed with the other texts, so that a long list costs little
// more than its texts and filling it costs no allocation for each item.
class ItemList {
 public:
  // A list refuses items beyond its capacity, as the programs' controls run out of room.
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 22;
  // And texts longer than this.
  static constexpr std::size_t kLongestText = (std::size_t{1} << 31) - 1;

  explicit ItemList(std::size_t capacity = CapacityOfNewLists()) : m_capacity(capacity) {}
  ItemList(const ItemList&) = delete;
  ItemList& operator=(const ItemList&) = delete;
  // The capacity of the lists made from now on, so that a full list can be reached in a test;
  // kDefaultCapacity unless changed.
  static std::size_t CapacityOfNewLists();
  static void SetCapacityOfNewLists(std::size_t capacity);

  int Count() const { return static_cast<int>(m_entries.size()); }
  bool IsValid(int index) const { return index >= 0 && index < Count(); }
  ListItem operator[](int index) const {
    const Entry& entry = m_entries[static_cast<std::size_t>(index)];
    return {std::string_view(m_texts.Text(entry.place), entry.Length()), entry.data, entry.IsSelected()};
  }

  // The new item's index; nothing when the index lies beyond the end, the list is full, or the
  // text too long or beyond the room for texts.
  std::optional<int> Insert(int index, std::string_view text, DWORD data = 0) {
    if (index < 0 || index > Count() || m_entries.size() >= m_capacity || text.size() > kLongestText || !m_texts.HasRoom())
      return std::nullopt;
    Place(index, text, data);
    return index;
  }
  std::optional<int> Append(std::string_view text, DWORD data = 0) { return Insert(Count(), text, data); }
  // Room for `count` more items, their texts aside.
  bool HasRoomFor(std::size_t count) const { return count <= m_capacity - std::min(m_capacity, m_entries.size()); }
  // All of `other`'s items moved after this list's, unselected, leaving `other` empty; false, and
  // both as they were, when they do not all fit. Taken whole by an empty list, without a copy.
  bool TakeAll(ItemList& other);
  // The same, with `other`'s items before the item at `index` instead, in their order.
  bool TakeAllBefore(int index, ItemList& other);
  void Erase(int index);
  void Clear();

  void SetData(int index, DWORD data) { m_entries[static_cast<std::size_t>(index)].data = data; }
  void SetSelected(int index, bool selected);
  void SelectAll(bool selected);
  // Inclusive; the ends may come in either order and are limited to the list.
  void SelectRange(int first, int last, bool selected);
  int SelectedCount() const { return m_selectedCount; }
  // At most `room` indices, ascending.
  std::vector<int> SelectedIndices(int room) const;

 private:
  // The length and the flag share a word, written whole: an item is made and copied in registers.
  struct Entry {
    static constexpr std::uint32_t kSelected = std::uint32_t{1} << 31;
    Entry(TextStore::Place where, std::uint32_t length, DWORD value) : place(where), lengthAndFlag(length), data(value) {}
    std::size_t Length() const { return lengthAndFlag & ~kSelected; }
    bool IsSelected() const { return (lengthAndFlag & kSelected) != 0; }
    void Select(bool selected) { lengthAndFlag = selected ? lengthAndFlag | kSelected : lengthAndFlag & ~kSelected; }

    TextStore::Place place;
    std::uint32_t lengthAndFlag;
    DWORD data;
  };
  void Place(int index, std::string_view text, DWORD data);
  // Moves the texts kept into a store of their own, leaving behind those that went.
  void Pack();

  std::deque<Entry> m_entries;
  TextStore m_texts;
  // The items whose flag is set, for the operations that must not visit every item.
  IndexRanges m_selection;
  std::size_t m_capacity;
  int m_selectedCount = 0;
};

// The top index of a list that shows `rows` rows, kept inside the scroll range.
inline int ClampTopIndex(int top, int count, int rows) { return std::clamp(top, 0, std::max(0, count - rows)); }

// The nearest top index at which `index` is shown.
inline int TopIndexShowing(int top, int index, int rows) {
  if (index < top) return index;
  if (index >= top + rows) return index - rows + 1;
  return top;
}

}  // namespace platform
