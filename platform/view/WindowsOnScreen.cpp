/*
 * Answers three questions about the top-level windows whose own shown flag is set. It moves
 * nothing itself: the moves are only listed for the caller to carry out.
 */
#include "platform/view/WindowsOnScreen.h"

#include <algorithm>
#include <optional>

#include "platform/view/WindowView.h"

namespace platform::view {

SIZE NeededScreen() {
  SIZE needed;
  for (HWND top : TopLevelWindows()) {
    std::optional<WindowView> window = ReadWindow(top);
    if (!window || !window->shown) continue;
    // Width and height grow separately, and positions do not count: windows of 300 by 100 and 200
    // by 150 need 300 by 150.
    needed.cx = std::max(needed.cx, RectWidth(window->rect));
    needed.cy = std::max(needed.cy, RectHeight(window->rect));
  }
  return needed;
}

bool ProgramWindowAt(POINT point) {
  for (HWND top : TopLevelWindows()) {
    std::optional<WindowView> window = ReadWindow(top);
    if (window && window->shown && PtInRect(window->rect, point)) return true;
  }
  return false;
}

std::vector<WindowMove> MovesOntoScreen(SIZE screen) {
  std::vector<WindowMove> moves;
  for (HWND top : TopLevelWindows()) {
    std::optional<WindowView> window = ReadWindow(top);
    if (!window || !window->shown) continue;
    RECT rect = window->rect;
    // Skipping a window too large for the screen also keeps the clamps' upper bounds from falling
    // below 0.
    if (RectWidth(rect) > screen.cx || RectHeight(rect) > screen.cy) continue;
    // On a screen 800 wide, a window 300 wide at 600 moves to 500, and one at -20 moves to 0.
    POINT topLeft{std::clamp(static_cast<int>(rect.left), 0, static_cast<int>(screen.cx - RectWidth(rect))),
                  std::clamp(static_cast<int>(rect.top), 0, static_cast<int>(screen.cy - RectHeight(rect)))};
    if (topLeft != POINT{rect.left, rect.top}) moves.push_back({top, topLeft});
  }
  return moves;
}

}  // namespace platform::view
