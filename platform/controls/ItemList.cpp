/*
 * Stores items as entries in a deque, with their texts in one shared store and the selection held
 * three ways: a flag in each entry, index ranges and a count. Whatever changes the selection has
 * to keep the three in step, because clearing and listing it walk the ranges and trust them to
 * match the flags. Insertions reach Place once Insert has checked them, and the bulk moves go
 * through the same path unless they can swap whole lists.
 */
#include "platform/controls/ItemList.h"

namespace platform {

namespace {
std::size_t g_capacityOfNewLists = ItemList::kDefaultCapacity;
}  // namespace

std::size_t ItemList::CapacityOfNewLists() { return g_capacityOfNewLists; }
void ItemList::SetCapacityOfNewLists(std::size_t capacity) { g_capacityOfNewLists = capacity; }

void ItemList::Place(int index, std::string_view text, DWORD data) {
  TextStore::Place place = m_texts.Add(text);
  auto length = static_cast<std::uint32_t>(text.size());
  if (index == Count()) {
    // Nothing after it to move, in the list or in its selection; made where it stays.
    m_entries.emplace_back(place, length, data);
    return;
  }
  m_entries.insert(m_entries.begin() + index, Entry{place, length, data});
  // The new entry starts unselected, so the ranges must open around it: with 2 to 4 selected,
  // inserting at 3 leaves 2, 4 and 5 selected.
  m_selection.OpenAt(index);
}

bool ItemList::TakeAll(ItemList& other) {
  if (!HasRoomFor(other.m_entries.size())) return false;
  if (m_entries.empty()) {
    std::swap(m_entries, other.m_entries);
    std::swap(m_texts, other.m_texts);
    std::swap(m_selection, other.m_selection);
    std::swap(m_selectedCount, other.m_selectedCount);
    // The flags came along with the entries, and clearing them walks the ranges, so those must be
    // swapped in first. The capacity stays with each list.
    SelectAll(false);
  } else {
    int count = Count();
    for (int index = 0; index < other.Count(); ++index) {
      ListItem item = other[index];
      // The check above counts items only, so the room for texts can still run out midway; what
      // was appended is then erased from the end back to `count`.
      if (Append(item.text, item.data)) continue;
      while (Count() > count) Erase(Count() - 1);
      return false;
    }
  }
  other.Clear();
  return true;
}

bool ItemList::TakeAllBefore(int index, ItemList& other) {
  if (index < 0 || index > Count()) return false;
  if (index == Count()) return TakeAll(other);
  if (!HasRoomFor(other.m_entries.size())) return false;
  // Each at the same index from the last on: at the front, every insertion takes constant time.
  for (int taken = other.Count() - 1; taken >= 0; --taken) {
    ListItem item = other[taken];
    if (Insert(index, item.text, item.data)) continue;
    // The items placed so far stand together from `index` on. With five items and a refusal at
    // `taken` 2, two are in, and erasing twice at `index` removes both.
    for (int placed = other.Count() - 1; placed > taken; --placed) Erase(index);
    return false;
  }
  other.Clear();
  return true;
}

void ItemList::Erase(int index) {
  if (!IsValid(index)) return;
  auto entry = m_entries.begin() + index;
  // The count and the text store need the entry's flag and length, so both are updated before the
  // entry goes.
  if (entry->IsSelected()) --m_selectedCount;
  m_texts.Release(entry->Length());
  m_entries.erase(entry);
  m_selection.CloseAt(index);
  if (m_texts.WantsPacking()) Pack();
}

void ItemList::Clear() {
  m_entries.clear();
  m_texts = TextStore();
  m_selection.Clear();
  m_selectedCount = 0;
}

void ItemList::Pack() {
  TextStore packed;
  // Only the place changes; length, flag and data stay. The old store must live until the loop
  // ends, as each text is read from it.
  for (Entry& entry : m_entries) entry.place = packed.Add(std::string_view(m_texts.Text(entry.place), entry.Length()));
  m_texts = std::move(packed);
}

void ItemList::SetSelected(int index, bool selected) {
  Entry& entry = m_entries[static_cast<std::size_t>(index)];
  // Without this return, setting the same state twice would count the item twice.
  if (entry.IsSelected() == selected) return;
  entry.Select(selected);
  m_selectedCount += selected ? 1 : -1;
  selected ? m_selection.Add(index, index + 1) : m_selection.Remove(index, index + 1);
}

void ItemList::SelectAll(bool selected) {
  if (selected) {
    for (Entry& entry : m_entries) entry.Select(true);
    m_selection.Clear();
    m_selection.Add(0, Count());
    m_selectedCount = Count();
    return;
  }
  for (const IndexRanges::Range& range : m_selection.Ranges()) {
    for (int index = range.first; index < range.end; ++index) m_entries[static_cast<std::size_t>(index)].Select(false);
  }
  m_selection.Clear();
  m_selectedCount = 0;
}

void ItemList::SelectRange(int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  // With five items, 7 and 2 become 2 to 7 and then 2 to 4. An empty list gives a last of -1, and
  // nothing is done.
  last = std::min(last, Count() - 1);
  if (first > last) return;
  for (int index = first; index <= last; ++index) {
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    if (entry.IsSelected() == selected) continue;
    entry.Select(selected);
    m_selectedCount += selected ? 1 : -1;
  }
  selected ? m_selection.Add(first, last + 1) : m_selection.Remove(first, last + 1);
}

std::vector<int> ItemList::SelectedIndices(int room) const {
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(std::max(0, std::min(room, m_selectedCount))));
  for (const IndexRanges::Range& range : m_selection.Ranges()) {
    for (int index = range.first; index < range.end; ++index) {
      // Checked before each index is added, so a `room` of zero or less gives an empty result.
      if (static_cast<int>(indices.size()) >= room) return indices;
      indices.push_back(index);
    }
  }
  return indices;
}

}  // namespace platform
