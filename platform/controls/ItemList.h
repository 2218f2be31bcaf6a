#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/IndexRanges.h"
#include "platform/base/Types.h"

namespace platform {

struct ListItem {
  std::string text;
  DWORD data = 0;
  bool selected = false;
};

// The items of a list box or of a combo box's list, in their order. Appending and inserting at
// either end take constant time whatever the length, and so does counting the selection; clearing
// the selection and listing it cost what is selected, not the length of the list.
class ItemList {
 public:
  // A list refuses items beyond its capacity, as the programs' controls run out of room.
  static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 22;

  explicit ItemList(std::size_t capacity = CapacityOfNewLists()) : m_capacity(capacity) {}
  // The capacity of the lists made from now on, so that a full list can be reached in a test;
  // kDefaultCapacity unless changed.
  static std::size_t CapacityOfNewLists();
  static void SetCapacityOfNewLists(std::size_t capacity);

  int Count() const { return static_cast<int>(m_items.size()); }
  bool IsValid(int index) const { return index >= 0 && index < Count(); }
  const ListItem& operator[](int index) const { return m_items[static_cast<std::size_t>(index)]; }

  // The new item's index; nothing when the index lies beyond the end or the list is full.
  std::optional<int> Insert(int index, std::string text);
  std::optional<int> Append(std::string text) { return Insert(Count(), std::move(text)); }
  bool HasRoomFor(std::size_t count) const { return count <= m_capacity - std::min(m_capacity, m_items.size()); }
  void Erase(int index);
  void Clear();

  void SetData(int index, DWORD data) { m_items[static_cast<std::size_t>(index)].data = data; }
  void SetSelected(int index, bool selected);
  void SelectAll(bool selected);
  // Inclusive; the ends may come in either order and are limited to the list.
  void SelectRange(int first, int last, bool selected);
  int SelectedCount() const { return m_selectedCount; }
  // At most `room` indices, ascending.
  std::vector<int> SelectedIndices(int room) const;

 private:
  std::deque<ListItem> m_items;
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
