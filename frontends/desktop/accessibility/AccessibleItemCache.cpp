/*
 * Keeps entries in a list ordered by use and finds them through a map of iterators into that list,
 * so each change must be made to both. Ids taken out are returned, as nothing is deleted here.
 */
#include "frontends/desktop/accessibility/AccessibleItemCache.h"

namespace desktop {

QAccessible::Id AccessibleItemCache::Find(const Key& key) {
  auto found = m_index.find(key);
  if (found == m_index.end()) return 0;
  // Splicing moves the node itself, so the iterator held in the index stays valid.
  m_used.splice(m_used.begin(), m_used, found->second);
  return found->second->id;
}

std::vector<QAccessible::Id> AccessibleItemCache::Add(const Key& key, QAccessible::Id id) {
  std::vector<QAccessible::Id> dropped;
  if (auto found = m_index.find(key); found != m_index.end()) {
    dropped.push_back(found->second->id);
    m_used.erase(found->second);
    m_index.erase(found);
  }
  m_used.push_front({key, id});
  m_index.emplace(key, m_used.begin());
  while (m_index.size() > m_capacity) {
    dropped.push_back(m_used.back().id);
    // The index goes first: its key is read from the node that pop_back destroys.
    m_index.erase(m_used.back().key);
    m_used.pop_back();
  }
  return dropped;
}

std::vector<QAccessible::Id> AccessibleItemCache::Forget(HWND list, int from) {
  std::vector<QAccessible::Id> dropped;
  // Keys sort by list, then line, so the lines to forget are one unbroken run.
  auto it = m_index.lower_bound({list, from});
  while (it != m_index.end() && it->first.first == list) {
    dropped.push_back(it->second->id);
    m_used.erase(it->second);
    it = m_index.erase(it);
  }
  return dropped;
}

std::vector<QAccessible::Id> AccessibleItemCache::TakeAll() {
  std::vector<QAccessible::Id> all;
  for (const Entry& entry : m_used) all.push_back(entry.id);
  m_used.clear();
  m_index.clear();
  return all;
}

}  // namespace desktop
