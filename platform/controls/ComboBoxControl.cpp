/*
 * Runs a combo box as one window procedure over three parts: an item list with a selection, an
 * optional edit field, and a list that drops down below the client area. HandleMessage first takes
 * the keys and clicks that belong to the box, then offers the message to the edit control if the
 * box is editable, and last answers what is left, sending WM_USER messages on to
 * HandleListMessage. Both user input and CB_SETCURSEL change the selection through Select, but the
 * input paths alone add CBN_SELCHANGE. Open and Close pair the mouse capture with m_dropped, and
 * the drawing and hit testing of the list count from m_listTop.
 */
#include "platform/controls/ComboBoxControl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/ItemMessages.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/Window.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

// A null text parameter counts as the empty string, so WM_SETTEXT with 0 empties the edit field.
LPCSTR TextParameter(LPARAM lParam) { return lParam ? reinterpret_cast<LPCSTR>(lParam) : ""; }

}  // namespace

ComboBoxControl::ComboBoxControl(ComboKind kind, EditScrolling scrolling, int listHeight)
    : m_kind(kind), m_listHeight(listHeight), m_edit(*this, scrolling) {}

int ComboBoxControl::ClosedHeight(const FontDescription& font) {
  WindowSystem& system = WindowSystem::the();
  return std::max(1, system.Measurer().LineHeight(font)) + 2 * system.Metrics().border.cy;
}

// A strip of scroll bar width at the right end: with a client width of 100 and a bar of 16 it runs
// from 84 to 100, and EditRect gets 0 to 84. In a box narrower than the bar the left edge stops at
// 0 and the field's width becomes zero.
RECT ComboBoxControl::ButtonRect(const Window& window) const {
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  return {std::max(0, client.right - WindowSystem::the().Metrics().verticalScrollBarWidth), 0, client.right,
          client.bottom};
}

RECT ComboBoxControl::EditRect(const Window& window) const {
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  return {0, 0, ButtonRect(window).left, client.bottom};
}

// Whole rows only, and at least one: a list height of 100 with lines of 16 gives 6 rows, so
// ListRect is 96 high.
int ComboBoxControl::ListRows(const Window& window) const { return std::max(1, m_listHeight / LineHeight(window)); }

RECT ComboBoxControl::ListRect(const Window& window) const {
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  return {0, client.bottom, client.right, client.bottom + ListRows(window) * LineHeight(window)};
}

LRESULT ComboBoxControl::HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditWatch watch(window, m_edit.Field());
  HWND handle = window.Handle();
  switch (message) {
    case WM_KEYDOWN:
      if (HandleKeyDown(window, static_cast<UINT>(wParam))) return 0;
      break;
    case WM_SYSKEYDOWN:
      // Either arrow with Alt toggles the list; the direction does not matter.
      if (wParam == VK_DOWN || wParam == VK_UP) {
        m_dropped ? Close(window, ListClosing::Accept) : Open(window);
        return 0;
      }
      // Alt+Backspace undoes in an edit field and does nothing elsewhere.
      if (wParam == VK_BACK && !Editable()) return 0;
      break;
    case WM_LBUTTONDOWN:
      HandleMouseDown(window, PointFromParam(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      // Outside the field a double-click counts as a second press, so two quick clicks on the
      // button open the list and close it again. Inside the field the message goes on to the edit
      // control below.
      if (!InEditField(window, PointFromParam(lParam))) {
        HandleMouseDown(window, PointFromParam(lParam));
        return 0;
      }
      SetFocus(handle);
      break;
  }
  if (Editable()) {
    // An empty result means that the edit control left the message to the box, and the second
    // switch answers it.
    if (std::optional<LRESULT> result = m_edit.HandleMessage(window, message, wParam, lParam)) return *result;
  }
  switch (message) {
    case WM_GETDLGCODE:
      return GetDialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
      if (Editable()) m_edit.SelectAll(window);
      WindowSystem::the().Invalidate(handle);
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      HandleFocusLoss(window);
      return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_CLEAR:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_UNDO:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // The edit field's, and nothing in a box without one.
      return 0;
    case WM_MOUSEWHEEL:
      if (m_dropped) {
        // The high word is signed, and a positive count scrolls towards the first item: 2 notches
        // with the top at 5 give 3, within the limits of ClampTopIndex.
        int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam)));
        m_listTop = ClampTopIndex(m_listTop - notches, m_items.Count(), ListRows(window));
        ShowChange(window, Change::Scrolled);
      }
      return 0;
    case WM_SETTEXT:
      // A box without a field can show only one of its items, so the text selects the first item
      // equal to it. Without a match the selection stays and the sender gets CB_ERR.
      if (m_kind == ComboKind::DropDownList) {
        for (int index = 0; index < m_items.Count(); ++index) {
          if (m_items[index].text == TextParameter(lParam)) {
            Select(window, index);
            return TRUE;
          }
        }
        return CB_ERR;
      }
      m_edit.SetText(window, TextParameter(lParam));
      return TRUE;
    case WM_GETTEXT: {
      std::string text = DisplayedText();
      // wParam counts the terminator too: room for 5 characters turns "Hello" into "Hell" and
      // returns 4. A room of 0 must leave here, since the subtraction below would wrap around.
      if (!lParam || wParam == 0) return 0;
      std::size_t count = std::min(text.size(), static_cast<std::size_t>(wParam) - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), text.data(), count);
      reinterpret_cast<char*>(lParam)[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(DisplayedText().size());
    default:
      if (message >= WM_USER) return HandleListMessage(window, message, wParam, lParam);
      return DefWindowProc(handle, message, wParam, lParam);
  }
}

LRESULT ComboBoxControl::HandleListMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND handle = window.Handle();
  bool editable = Editable();
  // The signed step in between brings an index of -1 back out of the unsigned wParam.
  int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (message) {
    case CB_GETEDITSEL:
      if (!editable) return CB_ERR;
      return m_edit.Selection(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case CB_SETEDITSEL:
      if (!editable) return CB_ERR;
      // The casts to SHORT keep the sign, so a word of 0xFFFF arrives as -1, which as the end
      // means the end of the text.
      m_edit.SetSelection(window, static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                          static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
      return TRUE;
    case CB_LIMITTEXT:
      if (!editable) return CB_ERR;
      m_edit.SetLimit(wParam);
      return TRUE;
    case CB_CANUNDO:
      return editable && m_edit.CanUndo() ? TRUE : FALSE;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      LRESULT inserted = InsertItem(m_items, message == CB_ADDSTRING, index, lParam);
      if (inserted < 0) return inserted;
      // The selection stays with its item.
      if (m_selection >= inserted) ++m_selection;
      ShowChange(window, Change::ItemsAdded, static_cast<int>(inserted), static_cast<int>(inserted));
      return inserted;
    }
    case CB_ADDITEMS: {
      // Appended after the selection, which stays where it is.
      LRESULT first = AppendItems(m_items, lParam);
      // The count is read after appending, so a first index equal to it means that the list handed
      // over was empty and there is no change to show.
      if (first < 0 || first == m_items.Count()) return first;
      ShowChange(window, Change::ItemsAdded, static_cast<int>(first), m_items.Count() - 1);
      return first;
    }
    case CB_INSERTITEMS: {
      int count = m_items.Count();
      LRESULT first = InsertItems(m_items, index, lParam);
      int inserted = m_items.Count() - count;
      if (first < 0 || inserted == 0) return first;
      // The selection stays with its item.
      if (m_selection >= first) m_selection += inserted;
      ShowChange(window, Change::ItemsAdded, static_cast<int>(first), static_cast<int>(first) + inserted - 1);
      return first;
    }
    case CB_DELETESTRING:
      if (!m_items.IsValid(index)) return CB_ERR;
      m_items.Erase(index);
      // Deleting the selected item leaves no selection, and -1 then fails the next test because
      // index is at least 0. Deleting item 1 while 3 is selected moves the selection to 2. The
      // text of an edit field is not touched.
      if (index == m_selection) m_selection = -1;
      if (index < m_selection) --m_selection;
      m_listTop = ClampTopIndex(m_listTop, m_items.Count(), ListRows(window));
      ShowChange(window, Change::ItemsRemoved, index, index);
      return m_items.Count();
    case CB_RESETCONTENT:
      m_items.Clear();
      m_selection = -1;
      m_listTop = 0;
      m_edit.SetText(window, "");
      ShowChange(window, Change::ItemsRemoved);
      return CB_OKAY;
    case CB_GETCOUNT:
      return m_items.Count();
    case CB_GETCURSEL:
      return m_selection;
    case CB_SETCURSEL:
      if (m_items.IsValid(index)) {
        Select(window, index);
        return index;
      }
      // Any invalid index clears the selection, and the answer is CB_ERR even when the sender
      // asked for that with -1.
      m_selection = -1;
      m_edit.SetText(window, "");
      ShowChange(window, Change::ItemsSelected);
      if (m_kind == ComboKind::DropDownList) ShowChange(window, Change::ValueChanged);
      return CB_ERR;
    case CB_GETLBTEXT:
      return CopyItemText(m_items, index, lParam);
    case CB_GETSTRINGS:
      return ReadItems(m_items, lParam);
    case CB_GETLBTEXTLEN:
      return ItemTextLength(m_items, index);
    case CB_SHOWDROPDOWN:
      wParam ? Open(window) : Close(window, ListClosing::Accept);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return m_dropped ? TRUE : FALSE;
    case CB_GETITEMRECT: {
      // Only a row now in view has a rectangle. With the top at 5, lines of 16 and the list
      // starting at 20, item 7 is row 2 and spans 52 to 68.
      int row = index - m_listTop;
      if (!m_dropped || !m_items.IsValid(index) || row < 0 || row >= ListRows(window) || !lParam) return CB_ERR;
      RECT list = ListRect(window);
      int height = LineHeight(window);
      *reinterpret_cast<RECT*>(lParam) = {list.left, list.top + row * height, list.right, list.top + (row + 1) * height};
      return CB_OKAY;
    }
    default:
      return DefWindowProc(handle, message, wParam, lParam);
  }
}

LRESULT ComboBoxControl::GetDialogCode(const MSG* examined) const {
  LRESULT code = Editable() ? DLGC_WANTCHARS : 0;
  // While the list is open, Enter and Escape close it instead of pressing a dialog's buttons.
  if (m_dropped && examined && examined->message == WM_KEYDOWN &&
      (examined->wParam == VK_RETURN || examined->wParam == VK_ESCAPE))
    code |= DLGC_WANTMESSAGE;
  return code;
}

// Returns true for a key that is used up here. Enter and Escape are used up even with the list
// closed, where Close does nothing.
bool ComboBoxControl::HandleKeyDown(Window& window, UINT key) {
  switch (key) {
    case VK_F4:
      m_dropped ? Close(window, ListClosing::Accept) : Open(window);
      return true;
    case VK_UP:
      Step(window, -1);
      return true;
    case VK_DOWN:
      Step(window, +1);
      return true;
    case VK_RETURN:
      Close(window, ListClosing::Accept);
      return true;
    case VK_ESCAPE:
      Close(window, ListClosing::Cancel);
      return true;
  }
  if (Editable()) return false;
  if (key == VK_LEFT) Step(window, -1);
  if (key == VK_RIGHT) Step(window, +1);
  // A step of the whole count reaches either end through the clamp in Step: from item 4 of 10,
  // Home gives -6 and so 0, End gives 14 and so 9.
  if (key == VK_HOME) Step(window, -m_items.Count());
  if (key == VK_END) Step(window, m_items.Count());
  return true;
}

void ComboBoxControl::HandleMouseDown(Window& window, POINT point) {
  if (m_dropped) {
    RECT list = ListRect(window);
    if (PtInRect(list, point)) {
      // With the list starting at 20, lines of 16 and the top at 5, a click at y 55 is 35 into the
      // list, row 2, item 7. A click below the last item hits no valid index and leaves the list
      // open.
      int index = m_listTop + (point.y - list.top) / LineHeight(window);
      if (m_items.IsValid(index)) {
        if (index != m_selection) {
          Select(window, index);
          NotifyParent(window, CBN_SELCHANGE);
        }
        Close(window, ListClosing::Accept);
      }
      return;
    }
    // A click anywhere else only closes the list.
    Close(window, ListClosing::Cancel);
    return;
  }
  // Focus comes before the press is handed on, because WM_SETFOCUS selects the field's whole text
  // and would otherwise undo what the press selects.
  SetFocus(window.Handle());
  if (InEditField(window, point))
    m_edit.HandleMessage(window, WM_LBUTTONDOWN, 0, MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  else
    Open(window);
}

bool ComboBoxControl::InEditField(const Window& window, POINT point) const {
  return Editable() && !m_dropped && !PtInRect(ButtonRect(window), point);
}

void ComboBoxControl::HandleFocusLoss(Window& window) {
  m_edit.StopMouseSelection(window);
  // Close sends CBN_SELENDCANCEL itself, so the parent hears it once before CBN_KILLFOCUS whether
  // or not the list was open.
  if (m_dropped)
    Close(window, ListClosing::Cancel);
  else
    NotifyParent(window, CBN_SELENDCANCEL);
  WindowSystem::the().Invalidate(window.Handle());
  NotifyParent(window, CBN_KILLFOCUS);
}

// Needs a valid index, which the callers check. It tells the parent nothing itself; Step and
// HandleMouseDown send CBN_SELCHANGE afterwards, when the parent can already read the new
// selection.
void ComboBoxControl::Select(Window& window, int index) {
  m_selection = index;
  if (Editable()) {
    m_edit.SetText(window, m_items[index].text);
    m_edit.SelectAll(window);
  }
  if (m_dropped) m_listTop = TopIndexShowing(m_listTop, index, ListRows(window));
  ShowChange(window, Change::ItemsSelected, index, index);
  if (m_kind == ComboKind::DropDownList) ShowChange(window, Change::ValueChanged);
}

void ComboBoxControl::Step(Window& window, int delta) {
  if (m_items.Count() == 0) return;
  // Without a selection either direction starts at the first item.
  int index = m_selection < 0 ? 0 : std::clamp(m_selection + delta, 0, m_items.Count() - 1);
  // At either end of the list the clamp gives the same index again, and the parent gets no
  // notification.
  if (index == m_selection) return;
  Select(window, index);
  NotifyParent(window, CBN_SELCHANGE);
}

void ComboBoxControl::Open(Window& window) {
  if (m_dropped) return;
  // The list takes the mouse over from a selection being dragged.
  m_edit.ForgetMouseSelection();
  m_dropped = true;
  int rows = ListRows(window);
  m_listTop = ClampTopIndex(m_selection < 0 ? m_listTop : TopIndexShowing(m_listTop, m_selection, rows),
                            m_items.Count(), rows);
  // The list lies outside the client area, so without the capture clicks on it, or elsewhere to
  // dismiss it, would not reach this window.
  SetCapture(window.Handle());
  ShowChange(window, Change::StateChanged);
  NotifyParent(window, CBN_DROPDOWN);
}

void ComboBoxControl::Close(Window& window, ListClosing closing) {
  if (!m_dropped) return;
  // Cleared before the capture is released and the parent is told, so that a Close called from
  // within those calls returns at once. The closing kind picks the notification only: Cancel does
  // not bring back a selection that the arrow keys have changed.
  m_dropped = false;
  if (GetCapture() == window.Handle()) ReleaseCapture();
  ShowChange(window, Change::StateChanged);
  NotifyParent(window, closing == ListClosing::Accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyParent(window, CBN_CLOSEUP);
}

void ComboBoxControl::EditChanged(Window& window) { NotifyParent(window, CBN_EDITCHANGE); }

// Without a selection the index is -1, and a box without a field then shows an empty text.
std::string ComboBoxControl::DisplayedText() const {
  if (Editable()) return m_edit.Field().Text();
  return m_items.IsValid(m_selection) ? std::string(m_items[m_selection].text) : std::string();
}

}  // namespace platform
