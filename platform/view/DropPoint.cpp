/*
 * Gathers the visible windows by walking down from the top-level ones, then returns the middle of
 * the first that accepts a drop at that point.
 */
#include "platform/view/DropPoint.h"

#include <vector>

#include "platform/shell/DropTarget.h"
#include "platform/view/WindowView.h"

namespace platform::view {

std::optional<POINT> DropPoint() {
  std::vector<HWND> candidates;
  auto collect = [&](auto& self, HWND handle) -> void {
    std::optional<WindowView> window = ReadWindow(handle);
    if (!window || !window->visible) return;
    // The focused window goes ahead of all others, even its own ancestors; the rest keep the
    // walk's order, parent before children.
    if (window->focused) candidates.insert(candidates.begin(), handle);
    else candidates.push_back(handle);
    for (HWND child : Children(handle)) self(self, child);
  };
  std::vector<HWND> tops = TopLevelWindows();
  // The list comes bottom first, so it is read backwards to try the topmost window before those it
  // covers.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) collect(collect, *it);
  for (HWND candidate : candidates) {
    std::optional<WindowView> window = ReadWindow(candidate);
    POINT middle{(window->rect.left + window->rect.right) / 2, (window->rect.top + window->rect.bottom) / 2};
    if (AcceptsDrop(middle)) return middle;
  }
  return std::nullopt;
}

}  // namespace platform::view
