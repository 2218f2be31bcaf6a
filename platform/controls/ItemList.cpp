#include "platform/controls/ItemList.h"

namespace platform {

namespace {
std::size_t g_capacityOfNewLists = ItemList::kDefaultCapacity;
}  // namespace

std::size_t ItemList::CapacityOfNewLists() { return g_capacityOfNewLists; }
void ItemList::SetCapacityOfNewLists(std::size_t capacity) { g_capacityOfNewLists = capacity; }

std::optional<int> ItemList::Insert(int index, std::string text) {
  if (index < 0 || index > Count() || m_items.size() >= m_capacity) return std::nullopt;
  m_items.insert(m_items.begin() + index, ListItem{std::move(text)});
  m_selection.OpenAt(index);
  return index;
}

void ItemList::Erase(int index) {
  if (!IsValid(index)) return;
  if (m_items[static_cast<std::size_t>(index)].selected) --m_selectedCount;
  m_items.erase(m_items.begin() + index);
  m_selection.CloseAt(index);
}

void ItemList::Clear() {
  m_items.clear();
  m_selection.Clear();
  m_selectedCount = 0;
}

void ItemList::SetSelected(int index, bool selected) {
  ListItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.selected == selected) return;
  item.selected = selected;
  m_selectedCount += selected ? 1 : -1;
  selected ? m_selection.Add(index, index + 1) : m_selection.Remove(index, index + 1);
}

void ItemList::SelectAll(bool selected) {
  if (selected) {
    for (ListItem& item : m_items) item.selected = true;
    m_selection.Clear();
    m_selection.Add(0, Count());
    m_selectedCount = Count();
    return;
  }
  for (const IndexRanges::Range& range : m_selection.Ranges()) {
    for (int index = range.first; index < range.end; ++index) m_items[static_cast<std::size_t>(index)].selected = false;
  }
  m_selection.Clear();
  m_selectedCount = 0;
}

void ItemList::SelectRange(int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  if (first > last) return;
  for (int index = first; index <= last; ++index) {
    ListItem& item = m_items[static_cast<std::size_t>(index)];
    if (item.selected == selected) continue;
    item.selected = selected;
    m_selectedCount += selected ? 1 : -1;
  }
  selected ? m_selection.Add(first, last + 1) : m_selection.Remove(first, last + 1);
}

std::vector<int> ItemList::SelectedIndices(int room) const {
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(std::max(0, std::min(room, m_selectedCount))));
  for (const IndexRanges::Range& range : m_selection.Ranges()) {
    for (int index = range.first; index < range.end; ++index) {
      if (static_cast<int>(indices.size()) >= room) return indices;
      indices.push_back(index);
    }
  }
  return indices;
}

}  // namespace platform
