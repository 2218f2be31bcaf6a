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
  return index;
}

void ItemList::Erase(int index) {
  if (!IsValid(index)) return;
  if (m_items[static_cast<std::size_t>(index)].selected) --m_selectedCount;
  m_items.erase(m_items.begin() + index);
}

void ItemList::Clear() {
  m_items.clear();
  m_selectedCount = 0;
}

void ItemList::SetSelected(int index, bool selected) {
  ListItem& item = m_items[static_cast<std::size_t>(index)];
  if (item.selected == selected) return;
  item.selected = selected;
  m_selectedCount += selected ? 1 : -1;
}

void ItemList::SelectAll(bool selected) {
  for (ListItem& item : m_items) item.selected = selected;
  m_selectedCount = selected ? Count() : 0;
}

void ItemList::SelectRange(int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  for (int index = first; index <= last; ++index) SetSelected(index, selected);
}

std::vector<int> ItemList::SelectedIndices(int room) const {
  std::vector<int> indices;
  for (int index = 0; index < Count() && static_cast<int>(indices.size()) < room && m_selectedCount > 0; ++index) {
    if (m_items[static_cast<std::size_t>(index)].selected) indices.push_back(index);
    if (static_cast<int>(indices.size()) == m_selectedCount) break;
  }
  return indices;
}

}  // namespace platform
