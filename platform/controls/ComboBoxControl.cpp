#include "platform/controls/ComboBoxControl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/controls/ClipboardTransfer.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/ItemMessages.h"
#include "platform/controls/Utf8Characters.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/Window.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {
namespace {

LPCSTR TextParameter(LPARAM lParam) { return lParam ? reinterpret_cast<LPCSTR>(lParam) : ""; }

// A one-line field takes a pasted text up to its first line break.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

ComboBoxControl::ComboBoxControl(ComboKind kind, EditScrolling scrolling, int listHeight)
    : m_kind(kind), m_scrolling(scrolling), m_listHeight(listHeight) {}

int ComboBoxControl::ClosedHeight(const FontDescription& font) {
  WindowSystem& system = WindowSystem::the();
  return std::max(1, system.Measurer().LineHeight(font)) + 2 * system.Metrics().border.cy;
}

RECT ComboBoxControl::ButtonRect(const Window& window) const {
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  return {std::max(0, client.right - WindowSystem::the().Metrics().verticalScrollBarWidth), 0, client.right,
          client.bottom};
}

RECT ComboBoxControl::EditRect(const Window& window) const {
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  return {0, 0, ButtonRect(window).left, client.bottom};
}

int ComboBoxControl::ListRows(const Window& window) const { return std::max(1, m_listHeight / LineHeight(window)); }

RECT ComboBoxControl::ListRect(const Window& window) const {
  RECT client = WindowSystem::the().ClientRect(window.Handle());
  return {0, client.bottom, client.right, client.bottom + ListRows(window) * LineHeight(window)};
}

LRESULT ComboBoxControl::HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditWatch watch(window, m_edit);
  HWND handle = window.Handle();
  switch (message) {
    case WM_GETDLGCODE:
      return GetDialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_SETFOCUS:
      if (m_kind == ComboKind::DropDown) {
        m_edit.SelectAll();
        ScrollEdit(window);
      }
      WindowSystem::the().Invalidate(handle);
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      HandleFocusLoss(window);
      return 0;
    case WM_KEYDOWN:
      HandleKeyDown(window, static_cast<UINT>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        m_dropped ? Close(window, ListClosing::Accept) : Open(window);
        return 0;
      }
      if (wParam == VK_BACK) {
        Undo(window);
        return 0;
      }
      return DefWindowProc(handle, message, wParam, lParam);
    case WM_CHAR:
      HandleCharacter(window, static_cast<char>(wParam));
      return 0;
    case WM_CLEAR:
      if (m_kind == ComboKind::DropDown && m_edit.DeleteSelection()) EditChanged(window);
      return 0;
    case WM_CUT:
      Cut(window);
      return 0;
    case WM_COPY:
      Copy(window);
      return 0;
    case WM_PASTE:
      if (lParam != 0)
        Paste(window, TextParameter(lParam));
      else
        Paste(window);
      return 0;
    case WM_UNDO:
      return Undo(window) ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
      HandleMouseDown(window, PointFromParam(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      if (InEditField(window, PointFromParam(lParam))) {
        SetFocus(handle);
        m_edit.SelectWordAt(CharacterAt(window, PointFromParam(lParam).x));
        ScrollEdit(window);
        WindowSystem::the().Invalidate(handle);
      } else {
        HandleMouseDown(window, PointFromParam(lParam));
      }
      return 0;
    case WM_MOUSEMOVE:
      if (m_mouseSelecting) {
        if (LOWORD(static_cast<DWORD>(wParam)) & MK_LBUTTON)
          SelectByMouse(window, PointFromParam(lParam).x);
        else
          StopMouseSelection(window);
      }
      return 0;
    case WM_LBUTTONUP:
      StopMouseSelection(window);
      return 0;
    case WM_MOUSEWHEEL:
      if (m_dropped) {
        int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD>(wParam)));
        m_listTop = ClampTopIndex(m_listTop - notches, m_items.Count(), ListRows(window));
        ShowChange(window, Change::Scrolled);
      }
      return 0;
    case WM_SETTEXT:
      if (m_kind == ComboKind::DropDownList) {
        for (int index = 0; index < m_items.Count(); ++index) {
          if (m_items[index].text == TextParameter(lParam)) {
            Select(window, index);
            return TRUE;
          }
        }
        return CB_ERR;
      }
      m_edit.SetText(TextParameter(lParam));
      ScrollEdit(window);
      return TRUE;
    case WM_GETTEXT: {
      std::string text = DisplayedText();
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
  bool editable = m_kind == ComboKind::DropDown;
  int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (message) {
    case CB_GETEDITSEL: {
      if (!editable) return CB_ERR;
      DWORD start = static_cast<DWORD>(m_edit.SelectionStart());
      DWORD end = static_cast<DWORD>(m_edit.SelectionEnd());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case CB_SETEDITSEL: {
      if (!editable) return CB_ERR;
      int start = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
      int end = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
      std::size_t length = m_edit.Text().size();
      if (start < 0) {
        m_edit.MoveTo(m_edit.Caret(), SelectionUpdate::Collapse);
      } else {
        m_edit.SetSelection(static_cast<std::size_t>(start), end < 0 ? length : static_cast<std::size_t>(end));
      }
      ScrollEdit(window);
      WindowSystem::the().Invalidate(handle);
      return TRUE;
    }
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
    case CB_DELETESTRING:
      if (!m_items.IsValid(index)) return CB_ERR;
      m_items.Erase(index);
      if (index == m_selection) m_selection = -1;
      if (index < m_selection) --m_selection;
      m_listTop = ClampTopIndex(m_listTop, m_items.Count(), ListRows(window));
      ShowChange(window, Change::ItemsRemoved, index, index);
      return m_items.Count();
    case CB_RESETCONTENT:
      m_items.Clear();
      m_selection = -1;
      m_listTop = 0;
      m_edit.SetText("");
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
      m_selection = -1;
      m_edit.SetText("");
      ShowChange(window, Change::ItemsSelected);
      if (m_kind == ComboKind::DropDownList) ShowChange(window, Change::ValueChanged);
      return CB_ERR;
    case CB_GETLBTEXT:
      return CopyItemText(m_items, index, lParam);
    case CB_GETLBTEXTLEN:
      return ItemTextLength(m_items, index);
    case CB_SHOWDROPDOWN:
      wParam ? Open(window) : Close(window, ListClosing::Accept);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return m_dropped ? TRUE : FALSE;
    case CB_GETITEMRECT: {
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
  LRESULT code = m_kind == ComboKind::DropDown ? DLGC_WANTCHARS : 0;
  // While the list is open, Enter and Escape close it instead of pressing a dialog's buttons.
  if (m_dropped && examined && examined->message == WM_KEYDOWN &&
      (examined->wParam == VK_RETURN || examined->wParam == VK_ESCAPE))
    code |= DLGC_WANTMESSAGE;
  return code;
}

void ComboBoxControl::HandleKeyDown(Window& window, UINT key) {
  bool shift = IsShiftDown();
  // Ctrl+Alt is how some keyboards type characters, so only Ctrl alone makes a shortcut.
  bool control = IsControlDown() && !IsAltDown();
  SelectionUpdate update = shift ? SelectionUpdate::Extend : SelectionUpdate::Collapse;
  bool editable = m_kind == ComboKind::DropDown;
  switch (key) {
    case VK_F4:
      m_dropped ? Close(window, ListClosing::Accept) : Open(window);
      return;
    case VK_UP:
      Step(window, -1);
      return;
    case VK_DOWN:
      Step(window, +1);
      return;
    case VK_RETURN:
      Close(window, ListClosing::Accept);
      return;
    case VK_ESCAPE:
      Close(window, ListClosing::Cancel);
      return;
  }
  if (!editable) {
    if (key == VK_LEFT) Step(window, -1);
    if (key == VK_RIGHT) Step(window, +1);
    if (key == VK_HOME) Step(window, -m_items.Count());
    if (key == VK_END) Step(window, m_items.Count());
    return;
  }
  switch (key) {
    case VK_LEFT:
      m_edit.Move(CaretMove::Left, update);
      break;
    case VK_RIGHT:
      m_edit.Move(CaretMove::Right, update);
      break;
    case VK_HOME:
      m_edit.Move(CaretMove::Home, update);
      break;
    case VK_END:
      m_edit.Move(CaretMove::End, update);
      break;
    case VK_DELETE:
      if (shift && !IsControlDown())
        Cut(window);
      else if (m_edit.DeleteForward())
        EditChanged(window);
      return;
    case VK_INSERT:
      if (control && !shift) Copy(window);
      if (shift && !IsControlDown()) Paste(window);
      return;
    case 'X':
      if (control) Cut(window);
      return;
    case 'C':
      if (control) Copy(window);
      return;
    case 'V':
      if (control) Paste(window);
      return;
    case 'Z':
      if (control) Undo(window);
      return;
    default:
      return;
  }
  ScrollEdit(window);
  WindowSystem::the().Invalidate(window.Handle());
}

void ComboBoxControl::HandleCharacter(Window& window, char character) {
  if (m_kind != ComboKind::DropDown) return;
  if (character == '\b') {
    if (m_edit.DeleteBackward()) EditChanged(window);
    return;
  }
  auto code = static_cast<unsigned char>(character);
  if (code < 0x20 || code == 0x7F) return;
  std::string_view typed(&character, 1);
  if (!Fits(window, typed)) return;
  if (m_edit.Type(typed)) EditChanged(window);
}

bool ComboBoxControl::Fits(const Window& window, std::string_view inserted) const {
  if (m_scrolling == EditScrolling::Automatic) return true;
  std::string text = m_edit.Text();
  text.replace(m_edit.SelectionStart(), m_edit.SelectionEnd() - m_edit.SelectionStart(), inserted);
  return TextWidth(window, text) < RectWidth(EditRect(window));
}

void ComboBoxControl::Cut(Window& window) {
  if (m_kind != ComboKind::DropDown || !m_edit.HasSelection()) return;
  if (!PutTextOnClipboard(window.Handle(), SelectedText())) return;
  if (m_edit.DeleteSelection()) EditChanged(window);
}

void ComboBoxControl::Copy(Window& window) {
  if (m_kind != ComboKind::DropDown || !m_edit.HasSelection()) return;
  PutTextOnClipboard(window.Handle(), SelectedText());
}

void ComboBoxControl::Paste(Window& window) {
  if (m_kind != ComboKind::DropDown) return;
  if (std::optional<std::string> text = ReadClipboardText(window.Handle())) Paste(window, *text);
}

void ComboBoxControl::Paste(Window& window, std::string_view text) {
  if (m_kind != ComboKind::DropDown) return;
  std::string_view line = FirstLine(text);
  line = line.substr(0, FittingLength(window, line));
  if (!line.empty() && m_edit.Insert(line)) EditChanged(window);
}

std::size_t ComboBoxControl::FittingLength(const Window& window, std::string_view inserted) const {
  if (m_scrolling == EditScrolling::Automatic) return inserted.size();
  // Without automatic scrolling the field takes what fits, as it does from typing; the longer
  // the text, the wider, so the longest fitting start can be searched for.
  std::size_t low = 0;
  std::size_t high = inserted.size();
  while (low < high) {
    std::size_t middle = low + (high - low + 1) / 2;
    if (Fits(window, inserted.substr(0, middle)))
      low = middle;
    else
      high = middle - 1;
  }
  return CharacterBoundary(inserted, low, Snap::Backward);
}

bool ComboBoxControl::Undo(Window& window) {
  if (m_kind != ComboKind::DropDown || !m_edit.Undo()) return false;
  EditChanged(window);
  return true;
}

std::string_view ComboBoxControl::SelectedText() const {
  std::size_t start = m_edit.SelectionStart();
  return std::string_view(m_edit.Text()).substr(start, m_edit.SelectionEnd() - start);
}

void ComboBoxControl::HandleMouseDown(Window& window, POINT point) {
  if (m_dropped) {
    RECT list = ListRect(window);
    if (PtInRect(list, point)) {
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
  SetFocus(window.Handle());
  if (!InEditField(window, point)) {
    Open(window);
    return;
  }
  m_edit.MoveTo(PositionAt(window, point.x), IsShiftDown() ? SelectionUpdate::Extend : SelectionUpdate::Collapse);
  ScrollEdit(window);
  WindowSystem::the().Invalidate(window.Handle());
  m_mouseSelecting = true;
  SetCapture(window.Handle());
}

bool ComboBoxControl::InEditField(const Window& window, POINT point) const {
  return m_kind == ComboKind::DropDown && !m_dropped && !PtInRect(ButtonRect(window), point);
}

std::size_t ComboBoxControl::PositionAt(const Window& window, int x) const {
  std::string_view text(m_edit.Text());
  std::size_t position = m_edit.FirstVisible();
  // Left of the field the text scrolls back, a character at a time.
  if (x < 0) return PreviousCharacter(text, position);
  int left = 0;
  while (position < text.size()) {
    std::size_t next = NextCharacter(text, position);
    int width = TextWidth(window, text.substr(position, next - position));
    if (left + width / 2 >= x) break;
    left += width;
    position = next;
  }
  return position;
}

std::size_t ComboBoxControl::CharacterAt(const Window& window, int x) const {
  std::string_view text(m_edit.Text());
  std::size_t position = m_edit.FirstVisible();
  int left = 0;
  while (position < text.size()) {
    std::size_t next = NextCharacter(text, position);
    left += TextWidth(window, text.substr(position, next - position));
    if (x < left || next == text.size()) break;
    position = next;
  }
  return position;
}

void ComboBoxControl::SelectByMouse(Window& window, int x) {
  m_edit.MoveTo(PositionAt(window, x), SelectionUpdate::Extend);
  ScrollEdit(window);
  WindowSystem::the().Invalidate(window.Handle());
}

void ComboBoxControl::StopMouseSelection(Window& window) {
  if (!std::exchange(m_mouseSelecting, false)) return;
  if (!m_dropped && GetCapture() == window.Handle()) ReleaseCapture();
}

void ComboBoxControl::HandleFocusLoss(Window& window) {
  StopMouseSelection(window);
  if (m_dropped)
    Close(window, ListClosing::Cancel);
  else
    NotifyParent(window, CBN_SELENDCANCEL);
  WindowSystem::the().Invalidate(window.Handle());
  NotifyParent(window, CBN_KILLFOCUS);
}

void ComboBoxControl::Select(Window& window, int index) {
  m_selection = index;
  if (m_kind == ComboKind::DropDown) {
    m_edit.SetText(m_items[index].text);
    m_edit.SelectAll();
    ScrollEdit(window);
  }
  if (m_dropped) m_listTop = TopIndexShowing(m_listTop, index, ListRows(window));
  ShowChange(window, Change::ItemsSelected, index, index);
  if (m_kind == ComboKind::DropDownList) ShowChange(window, Change::ValueChanged);
}

void ComboBoxControl::Step(Window& window, int delta) {
  if (m_items.Count() == 0) return;
  // Without a selection either direction starts at the first item.
  int index = m_selection < 0 ? 0 : std::clamp(m_selection + delta, 0, m_items.Count() - 1);
  if (index == m_selection) return;
  Select(window, index);
  NotifyParent(window, CBN_SELCHANGE);
}

void ComboBoxControl::Open(Window& window) {
  if (m_dropped) return;
  // The list takes the mouse over from a selection being dragged.
  m_mouseSelecting = false;
  m_dropped = true;
  int rows = ListRows(window);
  m_listTop = ClampTopIndex(m_selection < 0 ? m_listTop : TopIndexShowing(m_listTop, m_selection, rows),
                            m_items.Count(), rows);
  SetCapture(window.Handle());
  ShowChange(window, Change::StateChanged);
  NotifyParent(window, CBN_DROPDOWN);
}

void ComboBoxControl::Close(Window& window, ListClosing closing) {
  if (!m_dropped) return;
  m_dropped = false;
  if (GetCapture() == window.Handle()) ReleaseCapture();
  ShowChange(window, Change::StateChanged);
  NotifyParent(window, closing == ListClosing::Accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyParent(window, CBN_CLOSEUP);
}

void ComboBoxControl::EditChanged(Window& window) {
  ScrollEdit(window);
  WindowSystem::the().Invalidate(window.Handle());
  NotifyParent(window, CBN_EDITCHANGE);
}

void ComboBoxControl::ScrollEdit(Window& window) {
  m_edit.ScrollToCaret([&window](std::string_view text) { return TextWidth(window, text); },
                       RectWidth(EditRect(window)));
}

std::string ComboBoxControl::DisplayedText() const {
  if (m_kind == ComboKind::DropDown) return m_edit.Text();
  return m_items.IsValid(m_selection) ? m_items[m_selection].text : std::string();
}

}  // namespace platform
