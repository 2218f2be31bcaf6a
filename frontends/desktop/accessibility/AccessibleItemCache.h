#pragma once

#include <QAccessible>
#include <cstddef>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/Handles.h"

namespace desktop {

// The accessible objects of list lines, by list and line. A client that walks a long list asks
// for every line once; only the lines used last are kept, so that memory and the work of keeping
// them in step with the list stay bounded by `capacity`, not by the list's length. A line whose
// object was let go gets a new one when it is asked for again.
class AccessibleItemCache {
 public:
  using Key = std::pair<HWND, int>;

  explicit AccessibleItemCache(std::size_t capacity) : m_capacity(capacity) {}

  // The line's object, now the most recently used; 0 when there is none.
  QAccessible::Id Find(const Key& key);
  // Keeps the new object; returns the objects let go to make room, for the caller to delete.
  std::vector<QAccessible::Id> Add(const Key& key, QAccessible::Id id);
  // The objects of `list`'s lines from `from` on, removed from the cache.
  std::vector<QAccessible::Id> Forget(HWND list, int from);
  // Every object, removed.
  std::vector<QAccessible::Id> TakeAll();
  std::size_t Size() const { return m_index.size(); }

 private:
  struct Entry {
    Key key;
    QAccessible::Id id;
  };

  std::size_t m_capacity;
  std::list<Entry> m_used;  // the most recently used first
  std::map<Key, std::list<Entry>::iterator> m_index;
};

}  // namespace desktop
