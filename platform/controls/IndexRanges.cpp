#include "platform/controls/IndexRanges.h"

#include <algorithm>

namespace platform {
namespace {

using Ranges = std::vector<IndexRanges::Range>;

// The first range that ends after `index`: the one holding it, or the next.
Ranges::iterator EndingAfter(Ranges& ranges, int index) {
  return std::upper_bound(ranges.begin(), ranges.end(), index,
                          [](int value, const IndexRanges::Range& range) { return value < range.end; });
}

// The first range that begins at or after `index`.
Ranges::iterator BeginningFrom(Ranges::iterator from, Ranges::iterator to, int index) {
  return std::lower_bound(from, to, index, [](const IndexRanges::Range& range, int value) { return range.first < value; });
}

}  // namespace

void IndexRanges::Add(int first, int end) {
  if (first >= end) return;
  // The ranges that overlap or touch [first, end) merge with it.
  auto low = EndingAfter(m_ranges, first - 1);
  auto high = BeginningFrom(low, m_ranges.end(), end + 1);
  if (low == high) {
    m_ranges.insert(low, {first, end});
    return;
  }
  low->first = std::min(low->first, first);
  low->end = std::max(std::prev(high)->end, end);
  m_ranges.erase(std::next(low), high);
}

void IndexRanges::Remove(int first, int end) {
  if (first >= end) return;
  auto low = EndingAfter(m_ranges, first);
  auto high = BeginningFrom(low, m_ranges.end(), end);
  if (low == high) return;
  Range before{low->first, first};
  Range after{end, std::prev(high)->end};
  auto at = m_ranges.erase(low, high);
  if (after.first < after.end) at = m_ranges.insert(at, after);
  if (before.first < before.end) m_ranges.insert(at, before);
}

void IndexRanges::OpenAt(int index) {
  auto range = EndingAfter(m_ranges, index);
  if (range != m_ranges.end() && range->first < index) {
    Range upper{index, range->end};
    range->end = index;
    range = m_ranges.insert(std::next(range), upper);
  }
  for (; range != m_ranges.end(); ++range) {
    ++range->first;
    ++range->end;
  }
}

void IndexRanges::CloseAt(int index) {
  auto range = EndingAfter(m_ranges, index);
  if (range == m_ranges.end()) return;
  if (range->first <= index) {
    --range->end;
    range = range->first == range->end ? m_ranges.erase(range) : std::next(range);
  }
  for (auto later = range; later != m_ranges.end(); ++later) {
    --later->first;
    --later->end;
  }
  // A gap of one index between two ranges closes.
  if (range != m_ranges.begin() && range != m_ranges.end() && std::prev(range)->end == range->first) {
    std::prev(range)->end = range->end;
    m_ranges.erase(range);
  }
}

}  // namespace platform
