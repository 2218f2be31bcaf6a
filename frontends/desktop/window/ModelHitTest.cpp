/*
 * Finds what lies under a point by walking the view's windows, the last in each list first.
 * EditFieldAt runs VisibleWindowAt on the top-level windows and checks the hit for a combo box.
 */
#include "frontends/desktop/window/ModelHitTest.h"

namespace desktop {

namespace view = platform::view;

// Children are searched only inside a visible parent, so a part reaching beyond it is not hit.
HWND VisibleWindowAt(HWND window, POINT point) {
  std::optional<view::WindowView> shown = view::ReadWindow(window);
  if (!shown || !shown->visible || !PtInRect(shown->rect, point)) return 0;
  // A later child covers an earlier one.
  std::vector<HWND> children = view::Children(window);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (HWND found = VisibleWindowAt(*child, point)) return found;
  }
  return window;
}

std::optional<view::ComboBoxView> EditFieldAt(POINT point) {
  std::vector<HWND> tops = view::TopLevelWindows();
  for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
    HWND under = VisibleWindowAt(*top, point);
    if (under == 0) continue;
    std::optional<view::ComboBoxView> combo = view::ReadComboBox(under);
    if (combo && combo->edit && PtInRect(combo->edit->rect, point)) return combo;
    // The first window hit settles it: a field behind it is covered.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace desktop
