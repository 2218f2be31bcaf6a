/*
 * Turns a control's keyboard, mouse, clipboard and undo messages into operations on one EditField,
 * and answers nullopt for a message or key that the control must handle itself. An edit by the
 * user ends in Changed, which scrolls to the caret, invalidates the control and then tells the
 * host; a caret or selection move stops at Moved, which leaves the host out. The host's FieldRect
 * supplies the width both for scrolling and for refusing text that does not fit. A drag lives in
 * m_mouseSelecting together with the mouse capture, from button down until StopMouseSelection.
 */
#include "platform/controls/EditControl.h"

#include <utility>

#include "platform/controls/ClipboardTransfer.h"
#include "platform/controls/ControlSupport.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

// A one-line field takes a pasted text up to its first line break.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

std::optional<LRESULT> EditControl::HandleMessage(Window& control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (!HandleKeyDown(control, static_cast<UINT>(wParam))) return std::nullopt;
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Backspace is answered even when there is nothing to undo; other Alt combinations go
      // back to the control.
      if (wParam != VK_BACK) return std::nullopt;
      Undo(control);
      return 0;
    case WM_CHAR:
      HandleCharacter(control, static_cast<char>(wParam));
      return 0;
    case WM_CLEAR:
      if (m_field.DeleteSelection()) Changed(control);
      return 0;
    case WM_CUT:
      Cut(control);
      return 0;
    case WM_COPY:
      Copy(control);
      return 0;
    case WM_PASTE:
      if (lParam != 0) {
        Paste(control, reinterpret_cast<LPCSTR>(lParam));
      } else if (std::optional<std::string> text = ReadClipboardText(control.Handle())) {
        Paste(control, *text);
      }
      return 0;
    case WM_UNDO:
      return Undo(control) ? TRUE : FALSE;
    case WM_LBUTTONDOWN:
      HandleMouseDown(control, PointFromParam(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      HandleDoubleClick(control, PointFromParam(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (m_mouseSelecting) {
        // A move without the left button means the button went up unnoticed, so the drag ends here
        // instead of following a released mouse.
        if (LOWORD(static_cast<DWORD>(wParam)) & MK_LBUTTON)
          SelectByMouse(control, PointFromParam(lParam).x);
        else
          StopMouseSelection(control);
      }
      return 0;
    case WM_LBUTTONUP:
      StopMouseSelection(control);
      return 0;
    default:
      return std::nullopt;
  }
}

// Only scrolls: it neither invalidates the control nor calls EditChanged, because the text did not
// come from the user. Showing the change is left to the caller, for example through an EditWatch.
void EditControl::SetText(Window& control, std::string_view text) {
  m_field.SetText(text);
  Scroll(control);
}

void EditControl::SelectAll(Window& control) {
  m_field.SelectAll();
  Scroll(control);
}

DWORD EditControl::Selection(DWORD* start, DWORD* end) const {
  auto first = static_cast<DWORD>(m_field.SelectionStart());
  auto last = static_cast<DWORD>(m_field.SelectionEnd());
  if (start) *start = first;
  if (end) *end = last;
  // Each half keeps only 16 bits, so a start of 70000 comes back as 4464 here, while the pointers
  // receive the full value.
  return MAKELONG(static_cast<WORD>(first), static_cast<WORD>(last));
}

void EditControl::SetSelection(Window& control, int start, int end) {
  if (start < 0) {
    m_field.MoveTo(m_field.Caret(), SelectionUpdate::Collapse);
  } else {
    // The start becomes the anchor and the end the caret, so the view scrolls to the end of the
    // selection.
    m_field.SetSelection(static_cast<std::size_t>(start),
                         end < 0 ? m_field.Text().size() : static_cast<std::size_t>(end));
  }
  Moved(control);
}

void EditControl::StopMouseSelection(Window& control) {
  // The flag is cleared before the capture is released, so a nested or repeated call returns at
  // once. The capture is given up only if this control still holds it, since another window may
  // have taken it meanwhile.
  if (!std::exchange(m_mouseSelecting, false)) return;
  if (GetCapture() == control.Handle()) ReleaseCapture();
}

bool EditControl::HandleKeyDown(Window& control, UINT key) {
  bool shift = IsShiftDown();
  // Ctrl+Alt is how some keyboards type characters, so only Ctrl alone makes a shortcut.
  bool shortcut = IsControlDown() && !IsAltDown();
  SelectionUpdate update = shift ? SelectionUpdate::Extend : SelectionUpdate::Collapse;
  switch (key) {
    case VK_LEFT:
      m_field.Move(CaretMove::Left, update);
      break;
    case VK_RIGHT:
      m_field.Move(CaretMove::Right, update);
      break;
    case VK_HOME:
      m_field.Move(CaretMove::Home, update);
      break;
    case VK_END:
      m_field.Move(CaretMove::End, update);
      break;
    case VK_DELETE:
      // Shift+Delete without a selection does nothing, as Cut then returns early. With Ctrl held
      // as well, the key deletes forward like a plain Delete.
      if (shift && !IsControlDown())
        Cut(control);
      else if (m_field.DeleteForward())
        Changed(control);
      return true;
    case VK_INSERT:
      if (shortcut && !shift) Copy(control);
      // A null lParam makes WM_PASTE read the clipboard, so the shortcuts and the message share
      // one path.
      if (shift && !IsControlDown()) HandleMessage(control, WM_PASTE, 0, 0);
      return true;
    // The four letter keys count as handled even without Ctrl; the letter itself is inserted by
    // the WM_CHAR that follows.
    case 'X':
      if (shortcut) Cut(control);
      return true;
    case 'C':
      if (shortcut) Copy(control);
      return true;
    case 'V':
      if (shortcut) HandleMessage(control, WM_PASTE, 0, 0);
      return true;
    case 'Z':
      if (shortcut) Undo(control);
      return true;
    default:
      return false;
  }
  Moved(control);
  return true;
}

void EditControl::HandleCharacter(Window& control, char character) {
  if (character == '\b') {
    if (m_field.DeleteBackward()) Changed(control);
    return;
  }
  auto code = static_cast<unsigned char>(character);
  // Ctrl with a letter also yields a control character, such as 3 for Ctrl+C; dropping these keeps
  // a shortcut from typing into the field.
  if (code < 0x20 || code == 0x7F) return;
  std::string_view typed(&character, 1);
  // Checked before the edit, so a refused character leaves the text, the selection and the undo
  // state as they were.
  if (!Fits(control, typed)) return;
  if (m_field.Type(typed)) Changed(control);
}

void EditControl::HandleMouseDown(Window& control, POINT point) {
  m_field.MoveTo(PositionAt(control, point.x), IsShiftDown() ? SelectionUpdate::Extend : SelectionUpdate::Collapse);
  Moved(control);
  m_mouseSelecting = true;
  SetCapture(control.Handle());
}

void EditControl::HandleDoubleClick(Window& control, POINT point) {
  // No drag is started here, so small mouse movements after the double-click do not disturb the
  // selected word.
  m_field.SelectWordAt(CharacterUnder(control, point.x));
  Moved(control);
}

std::size_t EditControl::PositionAt(const Window& control, int x) const {
  std::string_view text(m_field.Text());
  std::size_t position = m_field.FirstVisible();
  // Left of the field the text scrolls back, a character at a time.
  if (x < 0) return PreviousCharacter(text, position);
  int left = 0;
  while (position < text.size()) {
    std::size_t next = NextCharacter(text, position);
    int width = TextWidth(control, text.substr(position, next - position));
    // Stops in front of a character when x is no further than its middle. With characters 8 wide,
    // x = 4 gives the position before the first; x = 5 passes it, and 8 + 4 >= 5 then stops after
    // it.
    if (left + width / 2 >= x) break;
    left += width;
    position = next;
  }
  return position;
}

std::size_t EditControl::CharacterUnder(const Window& control, int x) const {
  std::string_view text(m_field.Text());
  std::size_t position = m_field.FirstVisible();
  int left = 0;
  while (position < text.size()) {
    std::size_t next = NextCharacter(text, position);
    left += TextWidth(control, text.substr(position, next - position));
    // Unlike PositionAt this ignores the middle: with characters 8 wide, x = 5 still falls on the
    // first. Beyond the end of the text the last character is taken, so a double-click there
    // selects the last word.
    if (x < left || next == text.size()) break;
    position = next;
  }
  return position;
}

void EditControl::SelectByMouse(Window& control, int x) {
  m_field.MoveTo(PositionAt(control, x), SelectionUpdate::Extend);
  Moved(control);
}

void EditControl::Cut(Window& control) {
  if (!m_field.HasSelection()) return;
  // The text is removed only once the clipboard has it; if that fails, nothing is lost.
  if (!PutTextOnClipboard(control.Handle(), SelectedText())) return;
  if (m_field.DeleteSelection()) Changed(control);
}

void EditControl::Copy(Window& control) {
  if (m_field.HasSelection()) PutTextOnClipboard(control.Handle(), SelectedText());
}

void EditControl::Paste(Window& control, std::string_view text) {
  std::string_view line = FirstLine(text);
  line = line.substr(0, FittingLength(control, line));
  // A text that begins with a line break has an empty first line, and then the selection stays
  // instead of being deleted.
  if (!line.empty() && m_field.Insert(line)) Changed(control);
}

bool EditControl::Undo(Window& control) {
  if (!m_field.Undo()) return false;
  Changed(control);
  return true;
}

std::string_view EditControl::SelectedText() const {
  std::size_t start = m_field.SelectionStart();
  return std::string_view(m_field.Text()).substr(start, m_field.SelectionEnd() - start);
}

bool EditControl::Fits(const Window& control, std::string_view inserted) const {
  if (m_scrolling == EditScrolling::Automatic) return true;
  std::string text = m_field.Text();
  text.replace(m_field.SelectionStart(), m_field.SelectionEnd() - m_field.SelectionStart(), inserted);
  // Strictly narrower, the same test by which ScrollToCaret shows a text from its start, so a text
  // accepted here does not scroll.
  return TextWidth(control, text) < RectWidth(m_host.FieldRect(control));
}

std::size_t EditControl::FittingLength(const Window& control, std::string_view inserted) const {
  if (m_scrolling == EditScrolling::Automatic) return inserted.size();
  // Without automatic scrolling the field takes what fits, as it does from typing; the longer
  // the text, the wider, so the longest fitting start can be searched for.
  std::size_t low = 0;
  std::size_t high = inserted.size();
  while (low < high) {
    // Rounding up keeps the search moving: with low = 0 and high = 1 the middle is 1, whereas 0
    // would repeat forever. If 3 of 5 bytes fit, it tries 3 (low = 3), then 4 (high = 3), and ends
    // at 3.
    std::size_t middle = low + (high - low + 1) / 2;
    if (Fits(control, inserted.substr(0, middle)))
      low = middle;
    else
      high = middle - 1;
  }
  // The search counts bytes and may stop inside a character, so the result steps back to a whole
  // one.
  return CharacterBoundary(inserted, low, Snap::Backward);
}

void EditControl::Changed(Window& control) {
  // Scrolled first, so the host is told when the view already matches the new text.
  Moved(control);
  m_host.EditChanged(control);
}

void EditControl::Moved(Window& control) {
  Scroll(control);
  WindowSystem::the().Invalidate(control.Handle());
}

void EditControl::Scroll(Window& control) {
  m_field.ScrollToCaret([&control](std::string_view text) { return TextWidth(control, text); },
                        RectWidth(m_host.FieldRect(control)));
}

}  // namespace platform
