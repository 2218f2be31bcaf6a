#pragma once

#include <vector>

namespace platform {

// A set of indices kept as ascending ranges that neither overlap nor touch, so that a run of
// consecutive indices is one entry however long it is. Every operation costs the ranges it looks
// at, never the indices between them.
class IndexRanges {
 public:
  struct Range {
    int first;
    int end;  // one past the last
  };

  const std::vector<Range>& Ranges() const { return m_ranges; }
  void Clear() { m_ranges.clear(); }

  // [first, end) joins the set, or leaves it.
  void Add(int first, int end);
  void Remove(int first, int end);

  // Room made at `index`: every index from there on moves up by one, and the new one is not in the set.
  void OpenAt(int index);
  // The index `index` goes, in the set or not: every later index moves down by one.
  void CloseAt(int index);

 private:
  std::vector<Range> m_ranges;
};

}  // namespace platform
