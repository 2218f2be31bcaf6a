/*
 * Runs a list box: input and list messages change the items, the selection, the caret, the anchor
 * and the scroll position, and the window and its parent are told. Clicks, keys and drags choose
 * items through the same few helpers, which end in MoveCaret and so keep the caret in view. The
 * anchor is the fixed end of a Shift selection or a drag, and -1 in the caret or the anchor stands
 * for none. Nothing about the layout is stored: Layout works it out anew from the client area, the
 * item count and the extent. Changes made by messages send the parent no selection notification.
 */
#include "platform/controls/ListBoxControl.h"

#include <algorithm>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/ItemMessages.h"
#include "platform/base/Styles.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/Window.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {
// Lines scrolled by one notch of the wheel.
constexpr int kWheelLines = 3;
}  // namespace

ListBoxControl::ListBoxControl(SelectionMode mode, Notification notification)
    : m_mode(mode), m_notification(notification) {}

// The result of one pass is the input of the next. Say the client is 100 by 100, lines are 10
// high, bars 16 thick, and there are 10 items with an extent of 120. The first pass finds only the
// horizontal bar needed; the second, with 84 left in height and 8 rows, finds the vertical one
// needed too; the third takes both off the items' area.
ListBoxLayout ListBoxControl::Layout(const Window& window) const {
  const DeviceMetrics& metrics = WindowSystem::the().Metrics();
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  int height = LineHeight(window);
  bool vertical = false;
  bool horizontal = false;
  ListBoxLayout layout;
  // Each bar takes room from the other's direction, so settle them together.
  for (int pass = 0; pass < 3; ++pass) {
    layout.items = {0, 0, client.right - (vertical ? metrics.verticalScrollBarWidth : 0),
                    client.bottom - (horizontal ? metrics.horizontalScrollBarHeight : 0)};
    // A line cut off at the bottom is not counted, but there is at least one row, so that paging
    // still moves in a very low window.
    layout.rows = std::max(1, RectHeight(layout.items) / height);
    vertical = window.HasStyle(WS_VSCROLL) && m_items.Count() > layout.rows;
    horizontal = window.HasStyle(WS_HSCROLL) && m_extent > RectWidth(layout.items);
  }
  // A missing bar is an all-zero rectangle, and HandleKeyDown tells by its height whether the list
  // scrolls sideways. With both bars shown, the corner where they meet belongs to neither.
  layout.verticalBar = vertical ? RECT{layout.items.right, 0, client.right, layout.items.bottom} : RECT{};
  layout.horizontalBar = horizontal ? RECT{0, layout.items.bottom, layout.items.right, client.bottom} : RECT{};
  return layout;
}

LRESULT ListBoxControl::HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND handle = window.Handle();
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_KILLFOCUS) StopDrag(window);
      WindowSystem::the().Invalidate(handle);
      Notify(window, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      HandleKeyDown(window, static_cast<UINT>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      HandleClick(window, PointFromParam(lParam), LOWORD(static_cast<DWORD>(wParam)), message);
      return 0;
    case WM_MOUSEMOVE:
      // A move without the left button means that the release was not seen here, so the drag ends
      // now instead of following a free pointer.
      if (m_drag) {
        if (LOWORD(static_cast<DWORD>(wParam)) & MK_LBUTTON)
          DragTo(window, PointFromParam(lParam));
        else
          StopDrag(window);
      }
      return 0;
    case WM_LBUTTONUP:
      StopDrag(window);
      return 0;
    case WM_MOUSEWHEEL:
      // The cast to SHORT keeps the sign: a high word of 0xFFFF reads as -1 and moves the top
      // three lines further down the list.
      ScrollTo(window, m_top - kWheelLines * static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam))));
      return 0;
    default:
      if (message >= WM_USER) return HandleListMessage(window, message, wParam, lParam);
      return DefWindowProc(handle, message, wParam, lParam);
  }
}

LRESULT ListBoxControl::HandleListMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken as signed, so that -1 arrives as -1. Some messages below carry a flag, a count or an
  // extent in wParam instead and do not use `index`.
  int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  bool extended = m_mode == SelectionMode::Extended;
  // The lines a drag would restore are numbered as they were; a changed list ends the drag.
  if (message == LB_ADDSTRING || message == LB_INSERTSTRING || message == LB_ADDITEMS ||
      message == LB_DELETESTRING || message == LB_RESETCONTENT)
    StopDrag(window);
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      LRESULT inserted = InsertItem(m_items, message == LB_ADDSTRING, index, lParam);
      if (inserted < 0) return inserted;
      // The caret and the anchor stay with their items.
      if (m_caret >= inserted) ++m_caret;
      // A caret or anchor of -1 is below any inserted index, so none stays none.
      if (m_anchor >= inserted) ++m_anchor;
      Changed(window);
      ShowChange(window, Change::ItemsAdded, static_cast<int>(inserted), static_cast<int>(inserted));
      return inserted;
    }
    case LB_ADDITEMS: {
      // Appended after the caret and the anchor, which stay where they are.
      LRESULT first = AppendItems(m_items, lParam);
      // An error, or an empty source list: the index returned then equals the unchanged count, and
      // there is nothing to show.
      if (first < 0 || first == m_items.Count()) return first;
      Changed(window);
      ShowChange(window, Change::ItemsAdded, static_cast<int>(first), m_items.Count() - 1);
      return first;
    }
    case LB_DELETESTRING:
      if (!m_items.IsValid(index)) return LB_ERR;
      m_items.Erase(index);
      // On the erased item itself the caret keeps its index and so passes to the next item, unless
      // that was the last one. With 5 items and the caret on 4, erasing 4 leaves a count of 4 and
      // the caret goes to 3; erasing an only item takes it from 0 to -1.
      if (m_caret > index || m_caret == m_items.Count()) --m_caret;
      if (m_anchor > index || m_anchor == m_items.Count()) --m_anchor;
      Changed(window);
      ShowChange(window, Change::ItemsRemoved, index, index);
      return m_items.Count();
    case LB_RESETCONTENT:
      m_items.Clear();
      m_top = 0;
      m_caret = m_anchor = -1;
      Changed(window);
      ShowChange(window, Change::ItemsRemoved);
      return LB_OKAY;
    case LB_GETCOUNT:
      return m_items.Count();
    case LB_GETTEXT:
      return CopyItemText(m_items, index, lParam);
    case LB_GETSTRINGS:
      return ReadItems(m_items, lParam);
    case LB_GETTEXTLEN:
      return ItemTextLength(m_items, index);
    case LB_GETITEMDATA:
      return m_items.IsValid(index) ? static_cast<LRESULT>(m_items[index].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!m_items.IsValid(index)) return LB_ERR;
      m_items.SetData(index, static_cast<DWORD>(lParam));
      return LB_OKAY;
    case LB_SETSEL: {
      int item = static_cast<int>(lParam);
      // Here the item is in lParam and the new state in wParam, with -1 meaning the whole list.
      // The caret and the anchor stay where they are.
      if (!extended || (item != -1 && !m_items.IsValid(item))) return LB_ERR;
      if (item == -1)
        m_items.SelectAll(wParam != 0);
      else
        m_items.SetSelected(item, wParam != 0);
      ShowChange(window, Change::ItemsSelected, item, item);
      return LB_OKAY;
    }
    case LB_GETSEL:
      return m_items.IsValid(index) ? (m_items[index].selected ? 1 : 0) : LB_ERR;
    case LB_SETCURSEL:
      if (extended) return LB_ERR;
      // Cleared before the index is checked, so an index outside the list also removes the
      // selection and the caret; only -1 is answered as a success.
      m_items.SelectAll(false);
      if (!m_items.IsValid(index)) {
        bool caretMoved = m_caret != -1;
        m_caret = -1;
        if (caretMoved) ShowChange(window, Change::CaretMoved);
        ShowChange(window, Change::ItemsSelected);
        return index == -1 ? LB_OKAY : LB_ERR;
      }
      SelectOnly(index);
      MoveCaret(window, index);
      ShowChange(window, Change::ItemsSelected);
      return index;
    case LB_GETCURSEL:
      // With several items possibly selected, the caret stands for the current one, and it may be
      // -1.
      if (extended) return m_caret;
      return m_items.SelectedCount() == 0 ? LB_ERR : m_items.SelectedIndices(1).front();
    case LB_GETSELCOUNT:
      return extended ? m_items.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!extended || lParam == 0) return LB_ERR;
      // Limited before the cast, since a large unsigned count would turn negative and yield no
      // items.
      std::vector<int> selected = m_items.SelectedIndices(static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
      std::copy(selected.begin(), selected.end(), reinterpret_cast<int*>(lParam));
      return static_cast<LRESULT>(selected.size());
    }
    case LB_SELITEMRANGE:
      if (!extended) return LB_ERR;
      m_items.SelectRange(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), wParam != 0);
      ShowChange(window, Change::ItemsSelected, std::min(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))),
                 std::max(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))));
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return m_top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list too. ScrollTo may stop short of the index: with 10
      // items and 4 rows, asking for 9 gives a top of 6.
      if (!m_items.IsValid(index) && !(index == 0 && m_items.Count() == 0)) return LB_ERR;
      ScrollTo(window, index);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      return m_caret;
    case LB_GETVISIBLECOUNT:
      return Layout(window).rows;
    case LB_SETCARETINDEX:
      if (!m_items.IsValid(index)) return LB_ERR;
      MoveCaret(window, index);
      return LB_OKAY;
    case LB_GETHORIZONTALEXTENT:
      return m_extent;
    case LB_SETHORIZONTALEXTENT: {
      int before = m_extent;
      m_extent = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
      // Passing the present offset brings it back into the range that the new extent allows.
      ScrollSideways(window, m_offset);
      // Shown even if the offset stayed, since the new extent can make the horizontal bar come or
      // go.
      if (m_extent != before) ShowChange(window, Change::Scrolled);
      return 0;
    }
    case LB_GETITEMRECT: {
      if (!m_items.IsValid(index) || lParam == 0) return LB_ERR;
      ListBoxLayout layout = Layout(window);
      int height = LineHeight(window);
      int top = layout.items.top + (index - m_top) * height;
      *reinterpret_cast<RECT*>(lParam) = {layout.items.left, top, layout.items.right, top + height};
      return LB_OKAY;
    }
    default:
      return DefWindowProc(window.Handle(), message, wParam, lParam);
  }
}

void ListBoxControl::HandleKeyDown(Window& window, UINT key) {
  ListBoxLayout layout = Layout(window);
  bool sideways = RectHeight(layout.horizontalBar) > 0;
  int step = std::max(1, TextWidth(window, "0"));
  // Left and Right scroll sideways only while there is a horizontal bar; otherwise they act as Up
  // and Down.
  if (sideways && (key == VK_LEFT || key == VK_RIGHT)) {
    ScrollSideways(window, m_offset + (key == VK_LEFT ? -step : step));
    return;
  }
  int count = m_items.Count();
  if (count == 0) return;
  int caret = std::max(m_caret, 0);
  int target;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      // Without a caret the first arrow key lands on item 0 instead of stepping past it.
      target = m_caret < 0 ? 0 : caret - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = m_caret < 0 ? 0 : caret + 1;
      break;
    case VK_PRIOR:
      target = caret - layout.rows;
      break;
    case VK_NEXT:
      target = caret + layout.rows;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    case VK_SPACE:
      target = caret;
      break;
    default:
      return;
  }
  // Steps and pages may overshoot: Page Up from 2 with 8 rows gives -6, which becomes 0.
  target = std::clamp(target, 0, count - 1);
  if (m_mode == SelectionMode::Single) {
    SelectOnly(target);
  } else if (IsShiftDown()) {
    int anchor = m_anchor < 0 ? caret : m_anchor;
    // Selected afresh from the anchor each time, so the selection can shrink as well as grow: with
    // anchor 5, a target of 7 selects 5 to 7, and a target of 6 after that leaves 5 and 6.
    m_items.SelectAll(false);
    m_items.SelectRange(anchor, target, true);
    m_anchor = anchor;
  } else if (IsControlDown()) {
    // Ctrl moves the caret alone; Ctrl+Space toggles the item under it.
    if (key == VK_SPACE) {
      m_items.SetSelected(target, !m_items[target].selected);
      m_anchor = target;
    }
  } else {
    SelectOnly(target);
  }
  // Comes before the notification, so that a parent that asks for the caret or the top index in
  // answer gets the new ones.
  MoveCaret(window, target);
  ShowChange(window, Change::ItemsSelected);
  Notify(window, LBN_SELCHANGE);
}

void ListBoxControl::HandleClick(Window& window, POINT point, WORD flags, UINT message) {
  ListBoxLayout layout = Layout(window);
  // A click on a bar only scrolls; it takes neither the focus nor the selection.
  if (PtInRect(layout.verticalBar, point) || PtInRect(layout.horizontalBar, point)) {
    ScrollByBar(window, layout, point);
    return;
  }
  SetFocus(window.Handle());
  if (!PtInRect(layout.items, point)) return;
  int index = m_top + (point.y - layout.items.top) / LineHeight(window);
  if (!m_items.IsValid(index)) return;
  // A double click ignores Ctrl and Shift and selects the item alone; with Ctrl kept, it would
  // toggle the item a second time.
  ChooseItem(window, index, message == WM_LBUTTONDBLCLK ? WORD{0} : flags);
  ShowChange(window, Change::ItemsSelected);
  Notify(window, LBN_SELCHANGE);
  if (message == WM_LBUTTONDBLCLK)
    Notify(window, LBN_DBLCLK);
  else
    StartDrag(window, index, flags);
}

void ListBoxControl::StartDrag(Window& window, int index, WORD flags) {
  Drag drag;
  drag.line = index;
  // ChooseItem has just made the toggled item the anchor, so its new state is what the drag
  // spreads. The selection at this moment is kept for lines that the drag covers and then leaves.
  if (m_mode == SelectionMode::Extended && (flags & MK_CONTROL)) {
    drag.selects = m_items[m_anchor].selected;
    drag.kept = m_items.SelectedIndices(m_items.SelectedCount());
  }
  m_drag = std::move(drag);
  // With the capture, moves and the release still arrive here when the pointer is outside the
  // window.
  SetCapture(window.Handle());
}

void ListBoxControl::DragTo(Window& window, POINT point) {
  int count = m_items.Count();
  if (count == 0) return;
  ListBoxLayout layout = Layout(window);
  // Above or below the items the line is one beyond those shown, and MoveCaret then scrolls to it,
  // so each further move outside goes on by one line.
  int line = point.y < layout.items.top      ? m_top - 1
             : point.y >= layout.items.bottom ? m_top + layout.rows
                                              : m_top + (point.y - layout.items.top) / LineHeight(window);
  line = std::clamp(line, 0, count - 1);
  if (line == m_drag->line) return;
  if (m_mode == SelectionMode::Single) {
    SelectOnly(line);
  } else {
    int anchor = std::clamp(m_anchor < 0 ? line : m_anchor, 0, count - 1);
    int previous = std::clamp(m_drag->line, 0, count - 1);
    int first = std::min({anchor, line, previous});
    int last = std::max({anchor, line, previous});
    for (int index = first; index <= last; ++index) {
      bool inRange = index >= std::min(anchor, line) && index <= std::max(anchor, line);
      m_items.SetSelected(index, inRange ? m_drag->selects
                                         : std::binary_search(m_drag->kept.begin(), m_drag->kept.end(), index));
    }
  }
  m_drag->line = line;
  MoveCaret(window, line);
  Notify(window, LBN_SELCHANGE);
}

void ListBoxControl::StopDrag(Window& window) {
  if (!m_drag) return;
  // Ended before the capture is let go, and the capture is released only if this window still
  // holds it. Without a drag the call does nothing, so callers need not check.
  m_drag.reset();
  if (GetCapture() == window.Handle()) ReleaseCapture();
}

void ListBoxControl::ScrollByBar(Window& window, const ListBoxLayout& layout, POINT point) {
  // The first and last cells of a bar are its arrows; the track between them pages.
  if (PtInRect(layout.verticalBar, point)) {
    const RECT& bar = layout.verticalBar;
    int unit = LineHeight(window);
    // The middle of the bar, not the thumb, decides which way the track pages. On a bar from 0 to
    // 160 with cells of 16 and 10 rows, 10 gives -1, 70 gives -10 and 150 gives 1.
    int delta = point.y < bar.top + unit            ? -1
                : point.y >= bar.bottom - unit      ? 1
                : point.y < (bar.top + bar.bottom) / 2 ? -layout.rows
                                                     : layout.rows;
    ScrollTo(window, m_top + delta);
    return;
  }
  const RECT& bar = layout.horizontalBar;
  int unit = std::max(1, TextWidth(window, "0"));
  int page = RectWidth(layout.items);
  int delta = point.x < bar.left + unit             ? -unit
              : point.x >= bar.right - unit         ? unit
              : point.x < (bar.left + bar.right) / 2 ? -page
                                                     : page;
  ScrollSideways(window, m_offset + delta);
}

// The index must be valid, as HandleClick makes sure. Ctrl is tested before Shift, so with both
// held the item is toggled; HandleKeyDown tests them the other way round.
void ListBoxControl::ChooseItem(Window& window, int index, WORD flags) {
  if (m_mode == SelectionMode::Single) {
    SelectOnly(index);
  } else if (flags & MK_CONTROL) {
    m_items.SetSelected(index, !m_items[index].selected);
    m_anchor = index;
  } else if (flags & MK_SHIFT) {
    int anchor = m_anchor < 0 ? index : m_anchor;
    m_items.SelectAll(false);
    m_items.SelectRange(anchor, index, true);
    m_anchor = anchor;
  } else {
    SelectOnly(index);
  }
  MoveCaret(window, index);
}

// Also sets the anchor, so that a later Shift click or key extends from this item. The old
// selection goes first, or it would take the new item with it.
void ListBoxControl::SelectOnly(int index) {
  if (m_items.SelectedCount() > 0) m_items.SelectAll(false);
  m_items.SetSelected(index, true);
  m_anchor = index;
}

void ListBoxControl::MoveCaret(Window& window, int index) {
  if (m_caret != index) {
    m_caret = index;
    ShowChange(window, Change::CaretMoved, index, index);
  }
  // Done even if the caret did not move, because the list may have been scrolled away from it.
  // With top 0 and 5 rows, item 7 gives a top of 3.
  ScrollTo(window, TopIndexShowing(m_top, index, Layout(window).rows));
}

void ListBoxControl::ScrollTo(Window& window, int top) {
  int before = m_top;
  // Callers may pass any top, even a negative one; a list that fits its rows stays at 0.
  m_top = ClampTopIndex(top, m_items.Count(), Layout(window).rows);
  if (m_top != before) ShowChange(window, Change::Scrolled);
}

void ListBoxControl::ScrollSideways(Window& window, int offset) {
  int before = m_offset;
  int width = RectWidth(Layout(window).items);
  // An extent of 300 in a width of 200 allows offsets from 0 to 100; an extent that fits allows
  // only 0.
  m_offset = std::clamp(offset, 0, std::max(0, m_extent - width));
  if (m_offset != before) ShowChange(window, Change::Scrolled);
}

// To be called after the items have changed, since the count settles both the scroll range and
// whether a vertical bar narrows the lines. It sets the positions directly and reports no
// scrolling; the callers show their own change next.
void ListBoxControl::Changed(Window& window) {
  ListBoxLayout layout = Layout(window);
  m_top = ClampTopIndex(m_top, m_items.Count(), layout.rows);
  m_offset = std::clamp(m_offset, 0, std::max(0, m_extent - RectWidth(layout.items)));
  WindowSystem::the().Invalidate(window.Handle());
}

void ListBoxControl::Notify(Window& window, WORD code) {
  if (m_notification == Notification::Sent) NotifyParent(window, code);
}

}  // namespace platform
