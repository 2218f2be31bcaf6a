#pragma once

#include "platform/controls/ItemList.h"
#include "platform/base/Types.h"

namespace platform {

// The item messages that a list box and a combo box's list answer alike, written once. Their
// errors have the same values for both kinds: CB_ERR and LB_ERR, CB_ERRSPACE and LB_ERRSPACE.
inline constexpr LRESULT kItemError = -1;
inline constexpr LRESULT kItemNoRoom = -2;

// ADDSTRING (`append`) or INSERTSTRING at `index`, -1 for the end: the new item's index, or an
// error for an index beyond the end or a full list. `text` is a const char*, null for "".
LRESULT InsertItem(ItemList& items, bool append, int index, LPARAM text);
// ADDITEMS: the items of the ItemList at `added` appended, or none of them when they do not all
// fit: the index of the first, or an error.
LRESULT AppendItems(ItemList& items, LPARAM added);
// INSERTITEMS: the same, before the item at `index`.
LRESULT InsertItems(ItemList& items, int index, LPARAM added);
// GETSTRINGS into the ListEntries at `read`.
LRESULT ReadItems(const ItemList& items, LPARAM read);
// GETTEXT into a buffer of GETTEXTLEN + 1 bytes: the length copied.
LRESULT CopyItemText(const ItemList& items, int index, LPARAM buffer);
// GETTEXTLEN.
LRESULT ItemTextLength(const ItemList& items, int index);

}  // namespace platform
