/*
 * Turns message parameters into calls on an ItemList and its outcomes into message results.
 * Pointers arrive as LPARAM and are cast back here; bad arguments are answered with kItemError
 * before the list is touched, and a refusal by the list itself becomes kItemNoRoom.
 */
#include "platform/controls/ItemMessages.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/ControlMessages.h"

namespace platform {

LRESULT InsertItem(ItemList& items, bool append, int index, LPARAM text) {
  // Only -1 stands for the end; any other negative index is an error.
  int position = append || index == -1 ? items.Count() : index;
  if (position < 0 || position > items.Count()) return kItemError;
  std::optional<int> inserted = items.Insert(position, text ? reinterpret_cast<const char*>(text) : "");
  return inserted ? *inserted : kItemNoRoom;
}

LRESULT AppendItems(ItemList& items, LPARAM added) {
  auto* list = reinterpret_cast<ItemList*>(added);
  // A list cannot be taken into itself, since a successful taking ends by clearing the source.
  if (!list || list == &items) return kItemError;
  // Read before the taking, which raises the count.
  int first = items.Count();
  return items.TakeAll(*list) ? first : kItemNoRoom;
}

LRESULT InsertItems(ItemList& items, int index, LPARAM added) {
  auto* list = reinterpret_cast<ItemList*>(added);
  if (!list || list == &items || index < 0 || index > items.Count()) return kItemError;
  return items.TakeAllBefore(index, *list) ? index : kItemNoRoom;
}

LRESULT ReadItems(const ItemList& items, LPARAM read) {
  auto* range = reinterpret_cast<ListEntries*>(read);
  if (!range || range->first < 0 || range->first > items.Count() || range->room < 0 || (range->room > 0 && !range->entries))
    return kItemError;
  // With 10 items, a `first` of 8 and room for 5, two are read; a `first` equal to the count reads
  // none.
  int count = std::min(range->room, items.Count() - range->first);
  for (int i = 0; i < count; ++i) {
    ListItem item = items[range->first + i];
    range->entries[i] = {item.text, item.data};
  }
  return count;
}

LRESULT CopyItemText(const ItemList& items, int index, LPARAM buffer) {
  if (!items.IsValid(index) || buffer == 0) return kItemError;
  std::string_view text = items[index].text;
  // With the NUL that follows every text of a list.
  std::memcpy(reinterpret_cast<char*>(buffer), text.data(), text.size() + 1);
  // The NUL is copied but not counted: "abc" copies four bytes and answers 3.
  return static_cast<LRESULT>(text.size());
}

LRESULT ItemTextLength(const ItemList& items, int index) {
  return items.IsValid(index) ? static_cast<LRESULT>(items[index].text.size()) : kItemError;
}

}  // namespace platform
