/*
 * Paints a top-level window and everything in it by walking the model's window tree. PaintTopLevel
 * fills the background, adds a message box's icon and the window's own drawings, then paints each
 * child recursively through the painter for its kind. Menus and dropped lists are overlays, with
 * their own functions for area and painting, since they are not bound by a window's clip. Each
 * call reads fresh views from the model, so a window that has gone is skipped.
 */
#include "frontends/desktop/paint/WindowPainter.h"

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/paint/Pictures.h"

namespace desktop {
namespace {

namespace view = platform::view;

// What the window's own painting drew, in its client coordinates.
void PaintDrawings(const PaintContext& context, const view::WindowView& window) {
  // The drawings are in client coordinates while the painter works in screen coordinates, so each
  // one is moved by the client area's corner.
  QPoint origin(window.client.left, window.client.top);
  for (const platform::Drawing& drawing : window.drawings) {
    if (const auto* fill = std::get_if<platform::FillDrawing>(&drawing)) {
      QColor color(GetRValue(fill->color), GetGValue(fill->color), GetBValue(fill->color));
      context.painter.fillRect(ToQRect(fill->rect).translated(origin), color);
    } else if (const auto* icon = std::get_if<platform::IconDrawing>(&drawing)) {
      context.painter.drawImage(ToQPoint(icon->at) + origin, IconImage(icon->icon, 32));
    } else if (const auto* bitmap = std::get_if<platform::BitmapDrawing>(&drawing)) {
      context.painter.drawImage(ToQPoint(bitmap->at) + origin, ImageOf(bitmap->bitmap));
    }
  }
}

// `blocked`: the top-level window takes no input because a modal window stands over it. Its
// controls are drawn as they are, as the desktop shows a window that waits for a dialog.
template <class View>
std::optional<View> Shown(std::optional<View> control, bool blocked) {
  // `control` is this function's own copy, so the change affects what is painted and not the
  // model.
  if (control && blocked) control->enabled = true;
  return control;
}

// Paints a window, then its children over it. An invisible window returns before the children are
// reached, so its whole subtree stays hidden.
void PaintWindow(const PaintContext& context, HWND handle, bool blocked) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  if (!window || !window->visible) return;
  switch (window->kind) {
    case platform::WindowKind::Button:
      if (auto button = Shown(view::ReadButton(handle), blocked)) PaintButton(context, *button);
      break;
    case platform::WindowKind::Static:
      if (auto label = Shown(view::ReadStatic(handle), blocked)) PaintStatic(context, *label, window->font);
      break;
    case platform::WindowKind::ComboBox:
      if (auto combo = Shown(view::ReadComboBox(handle), blocked)) PaintComboBox(context, *combo, window->font);
      break;
    case platform::WindowKind::ListBox:
      if (auto list = Shown(view::ReadListBox(handle), blocked)) PaintListBox(context, *list, window->font);
      break;
    case platform::WindowKind::Dialog:
      context.painter.fillRect(ToQRect(window->client), context.palette().color(QPalette::Window));
      break;
  }
  // A button's drawings are its picture, which the button painter drew.
  if (window->kind != platform::WindowKind::Button) PaintDrawings(context, *window);
  // Children are clipped to this window's client area. The clips intersect on the way down, so a
  // grandchild is held within both ancestors, and the restore gives the next sibling its parent's
  // clip back.
  context.painter.save();
  context.painter.setClipRect(ToQRect(window->client), Qt::IntersectClip);
  for (HWND child : view::Children(handle)) PaintWindow(context, child, blocked);
  context.painter.restore();
}

}  // namespace

void PaintTopLevel(const PaintContext& context, HWND handle) {
  std::optional<view::WindowView> window = view::ReadWindow(handle);
  if (!window || !window->visible) return;
  context.painter.fillRect(ToQRect(window->client), context.palette().color(QPalette::Window));
  if (std::optional<view::MessageBoxView> box = view::ReadMessageBox(handle)) PaintMessageBoxIcon(context, *box);
  PaintDrawings(context, *window);
  // The top-level window's enabled flag is read once here and handed down unchanged to every level
  // as `blocked`.
  for (HWND child : view::Children(handle)) PaintWindow(context, child, !window->enabled);
}

// Gives the screen area an overlay covers, or an empty rectangle if its list is no longer dropped
// or no menu is open.
RECT OverlayRect(const view::Overlay& overlay) {
  if (overlay.kind == view::Overlay::Kind::DroppedList) {
    std::optional<view::ComboBoxView> combo = view::ReadComboBox(overlay.window);
    return combo && combo->dropped ? combo->listRect : RECT{};
  }
  std::optional<view::MenuView> menu = view::ReadOpenMenu();
  return menu ? menu->frame : RECT{};
}

void PaintOverlay(const PaintContext& context, const view::Overlay& overlay) {
  if (overlay.kind == view::Overlay::Kind::DroppedList) {
    std::optional<view::ComboBoxView> combo = view::ReadComboBox(overlay.window);
    std::optional<view::WindowView> window = view::ReadWindow(overlay.window);
    // The list may have closed since the overlay was listed, so its state is checked again, as in
    // OverlayRect. The window is read as well because the font comes from there.
    if (combo && window && combo->dropped) PaintDroppedList(context, *combo, window->font);
  } else if (std::optional<view::MenuView> menu = view::ReadOpenMenu()) {
    PaintMenu(context, *menu);
  }
}

}  // namespace desktop
