#include "platform/controls/ItemMessages.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/ControlMessages.h"

namespace platform {

LRESULT InsertItem(ItemList& items, bool append, int index, LPARAM text) {
  int position = append || index == -1 ? items.Count() : index;
  if (position < 0 || position > items.Count()) return kItemError;
  std::optional<int> inserted = items.Insert(position, text ? reinterpret_cast<const char*>(text) : "");
  return inserted ? *inserted : kItemNoRoom;
}

LRESULT AppendItems(ItemList& items, WPARAM count, LPARAM added) {
  if (count > 0 && added == 0) return kItemError;
  if (!items.HasRoomFor(count)) return kItemNoRoom;
  int first = items.Count();
  const auto* item = reinterpret_cast<const ListEntry*>(added);
  if (std::any_of(item, item + count, [](const ListEntry& one) { return one.text.size() > ItemList::kLongestText; }))
    return kItemNoRoom;
  for (WPARAM i = 0; i < count; ++i, ++item) {
    if (items.Append(item->text, item->data)) continue;
    // The texts outgrew the room for texts: none of them stays.
    while (items.Count() > first) items.Erase(items.Count() - 1);
    return kItemNoRoom;
  }
  return first;
}

LRESULT ReadItems(const ItemList& items, LPARAM read) {
  auto* range = reinterpret_cast<ListEntries*>(read);
  if (!range || range->first < 0 || range->first > items.Count() || range->room < 0 || (range->room > 0 && !range->entries))
    return kItemError;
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
  return static_cast<LRESULT>(text.size());
}

LRESULT ItemTextLength(const ItemList& items, int index) {
  return items.IsValid(index) ? static_cast<LRESULT>(items[index].text.size()) : kItemError;
}

}  // namespace platform
