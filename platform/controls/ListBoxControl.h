#pragma once

#include <optional>
#include <vector>

#include "platform/controls/ItemList.h"
#include "platform/core/WindowBehavior.h"

namespace platform {

enum class SelectionMode { Single, Extended };
enum class Notification { Sent, NotSent };

// Where the parts of a list box lie, in its client coordinates. The scroll bars that its style
// allows appear only while there is something to scroll.
struct ListBoxLayout {
  RECT items;
  int rows = 1;
  RECT verticalBar;    // empty when not shown
  RECT horizontalBar;  // empty when not shown
};

// A list of text items, each with a 32-bit value. With Extended selection a click selects one
// item, Shift+click the range from the anchor, Ctrl+click toggles one; the arrow keys do the same
// with Shift and Ctrl. Dragging with the left button held stretches the range from the anchor to
// the line under the mouse, scrolling a line at a time while the mouse is above or below the list;
// after Ctrl+click the range takes the anchor's new state and the lines outside it keep theirs.
// Left and Right scroll sideways when the horizontal extent is wider than the list, and move like
// Up and Down otherwise.
class ListBoxControl final : public WindowBehavior {
 public:
  ListBoxControl(SelectionMode mode, Notification notification);

  WindowKind Kind() const override { return WindowKind::ListBox; }
  SelectionMode Mode() const { return m_mode; }
  const ItemList& Items() const { return m_items; }
  int TopIndex() const { return m_top; }
  int CaretIndex() const { return m_caret; }
  int HorizontalExtent() const { return m_extent; }
  int HorizontalOffset() const { return m_offset; }
  ListBoxLayout Layout(const Window& window) const;

  LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT HandleListMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  void HandleKeyDown(Window& window, UINT key);
  void HandleClick(Window& window, POINT point, WORD flags, UINT message);
  void ScrollByBar(Window& window, const ListBoxLayout& layout, POINT point);
  void ChooseItem(Window& window, int index, WORD flags);
  void StartDrag(Window& window, int index, WORD flags);
  void DragTo(Window& window, POINT point);
  void StopDrag(Window& window);
  void MoveCaret(Window& window, int index);
  void SelectOnly(int index);
  void ScrollTo(Window& window, int top);
  void ScrollSideways(Window& window, int offset);
  void Changed(Window& window);
  void Notify(Window& window, WORD code);

  SelectionMode m_mode;
  Notification m_notification;
  ItemList m_items;
  int m_top = 0;
  int m_caret = -1;
  int m_anchor = -1;
  int m_extent = 0;
  int m_offset = 0;

  // While the left button is held after a click on a line.
  struct Drag {
    int line = -1;          // the end of the range opposite the anchor
    bool selects = true;    // the state the range takes
    std::vector<int> kept;  // ascending: the lines outside the range that stay selected
  };
  std::optional<Drag> m_drag;
};

}  // namespace platform
