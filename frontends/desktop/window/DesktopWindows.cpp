/*
 * Keeps a Qt window for each top-level window of the model that has been shown, and a pool of
 * overlay windows, in step with the model. Sync drops the windows whose handle is gone, updates
 * the rest, then places the overlays, which look up their owner in the map just updated, and ends
 * with activation and repainting.
 */
#include "frontends/desktop/window/DesktopWindows.h"

#include <algorithm>

#include "frontends/desktop/paint/WindowPainter.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "frontends/desktop/window/OverlayWindow.h"
#include "platform/view/View.h"

namespace desktop {

namespace view = platform::view;

DesktopWindows::DesktopWindows(DesktopInput& input) : m_input(input) {}

DesktopWindows::~DesktopWindows() = default;

ModelWindow* DesktopWindows::WindowFor(HWND window) const {
  auto found = m_windows.find(window);
  return found == m_windows.end() ? nullptr : found->second.get();
}

void DesktopWindows::Sync() {
  std::vector<HWND> tops = view::TopLevelWindows();
  for (auto it = m_windows.begin(); it != m_windows.end();) {
    if (std::find(tops.begin(), tops.end(), it->first) == tops.end()) it = m_windows.erase(it);
    else ++it;
  }
  for (HWND top : tops) SyncTopLevel(top);
  SyncOverlays();

  HWND active = platform::WindowSystem::the().Active();
  // Acts only when the model's active window changes, so that repeated calls do not pull the focus
  // back from another program.
  if (active != m_activated) {
    m_activated = active;
    if (ModelWindow* window = WindowFor(active); window && window->isVisible() && !window->isMinimized()) {
      window->raise();
      window->activateWindow();
    }
  }

  std::uint64_t changes = platform::WindowSystem::the().ChangeCount();
  // The stored count starts with all bits set, so the first call gets past this; later an
  // unchanged model costs no repaint.
  if (changes == m_drawnChanges) return;
  m_drawnChanges = changes;
  for (const auto& [handle, window] : m_windows) {
    if (window->isVisible()) window->update();
  }
  for (const auto& overlay : m_overlays) {
    if (overlay->isVisible()) overlay->update();
  }
}

void DesktopWindows::SyncTopLevel(HWND handle) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  if (!window) return;
  auto found = m_windows.find(handle);
  if (found == m_windows.end()) {
    // A window gets its desktop counterpart when first shown; after that it stays through hiding
    // until its handle goes.
    if (!window->shown) return;
    ModelWindow* owner = WindowFor(window->owner);
    found = m_windows.emplace(handle, std::make_unique<ModelWindow>(handle, m_input, owner)).first;
  }
  found->second->SyncFromModel(*window);
}

void DesktopWindows::SyncOverlays() {
  std::vector<view::Overlay> overlays = view::Overlays();
  while (m_overlays.size() < overlays.size()) m_overlays.push_back(std::make_unique<OverlayWindow>(m_input));
  // A menu or a dropped list opens from the window that has the keyboard.
  const ModelWindow* owner = WindowFor(platform::WindowSystem::the().Active());
  // Overlay windows are reused by position and never freed here: when two overlays become one, the
  // second window is hidden and waits for the next.
  for (std::size_t i = 0; i < m_overlays.size(); ++i) {
    if (i < overlays.size()) m_overlays[i]->Show(overlays[i], OverlayRect(overlays[i]), owner);
    else m_overlays[i]->hide();
  }
}

}  // namespace desktop
