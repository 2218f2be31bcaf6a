/*
 * Lists the dropped combo box lists, found by walking the window tree from the bottom window up,
 * and then the open menu, which comes last so that it is drawn over them.
 */
#include "platform/view/View.h"

namespace platform::view {
namespace {

void AddDroppedLists(HWND window, std::vector<Overlay>& overlays) {
  WindowSystem& system = WindowSystem::the();
  // Visibility takes in every ancestor, so nothing below a hidden window needs a visit.
  if (!system.IsVisible(window)) return;
  if (std::optional<ComboBoxView> combo = ReadComboBox(window); combo && combo->dropped)
    overlays.push_back({Overlay::Kind::DroppedList, window});
  for (HWND child : Children(window)) AddDroppedLists(child, overlays);
}

}  // namespace

std::vector<Overlay> Overlays() {
  std::vector<Overlay> overlays;
  for (HWND top : TopLevelWindows()) AddDroppedLists(top, overlays);
  if (std::optional<MenuView> menu = ReadOpenMenu()) overlays.push_back({Overlay::Kind::Menu, menu->owner});
  return overlays;
}

}  // namespace platform::view
