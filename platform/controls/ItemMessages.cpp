#include "platform/controls/ItemMessages.h"

#include <cstring>

namespace platform {

LRESULT InsertItem(ItemList& items, bool append, int index, LPARAM text) {
  int position = append || index == -1 ? items.Count() : index;
  if (position < 0 || position > items.Count()) return kItemError;
  std::optional<int> inserted = items.Insert(position, text ? reinterpret_cast<const char*>(text) : "");
  return inserted ? *inserted : kItemNoRoom;
}

LRESULT CopyItemText(const ItemList& items, int index, LPARAM buffer) {
  if (!items.IsValid(index) || buffer == 0) return kItemError;
  const std::string& text = items[index].text;
  std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT ItemTextLength(const ItemList& items, int index) {
  return items.IsValid(index) ? static_cast<LRESULT>(items[index].text.size()) : kItemError;
}

}  // namespace platform
