#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls/EditField.h"
#include "platform/core/Window.h"

namespace platform {

enum class EditScrolling { Automatic, None };

// What the control that holds an edit field tells the field: where it lies in the control's
// client area, and that its text was changed by the user.
class EditHost {
 public:
  virtual RECT FieldRect(const Window& control) const = 0;
  virtual void EditChanged(Window& control) = 0;

 protected:
  ~EditHost() = default;
};

// The one-line edit field of a control, with everything the user does in it: the editing keys,
// typing, the clipboard, undo and the mouse.
//
// It cuts with Ctrl+X or Shift+Delete, copies with Ctrl+C or Ctrl+Insert and pastes the
// clipboard's first line with Ctrl+V or Shift+Insert; Ctrl+Z or Alt+Backspace undoes (see
// EditField). The mouse selects by dragging and a word by double-click. Without automatic
// scrolling the field takes only what fits in it. A text that replaces the whole text leaves
// nothing to undo.
class EditControl {
 public:
  EditControl(EditHost& host, EditScrolling scrolling) : m_host(host), m_scrolling(scrolling) {}

  const EditField& Field() const { return m_field; }

  // The field's answer to a message that is its own, or nothing for one that is not: the editing
  // keys and typing, WM_CLEAR, WM_CUT, WM_COPY, WM_PASTE (lParam, when set, is the text to paste
  // instead of the clipboard's) and WM_UNDO, Alt+Backspace, and the mouse inside the field.
  std::optional<LRESULT> HandleMessage(Window& control, UINT message, WPARAM wParam, LPARAM lParam);

  // Replaces the whole text; nothing is left to undo.
  void SetText(Window& control, std::string_view text);
  void SelectAll(Window& control);
  // The selection as CB_GETEDITSEL answers it, start in the low word and end in the high word,
  // each also stored where `start` and `end` point unless they are null.
  DWORD Selection(DWORD* start, DWORD* end) const;
  // A negative start removes the selection; a negative end selects to the end of the text.
  void SetSelection(Window& control, int start, int end);
  void SetLimit(std::size_t limit) { m_field.SetLimit(limit); }
  bool CanUndo() const { return m_field.CanUndo(); }

  // The mouse selection ends when the button goes up, the control loses the focus or its list
  // takes the mouse.
  void StopMouseSelection(Window& control);
  void ForgetMouseSelection() { m_mouseSelecting = false; }

 private:
  bool HandleKeyDown(Window& control, UINT key);
  void HandleCharacter(Window& control, char character);
  void HandleMouseDown(Window& control, POINT point);
  void HandleDoubleClick(Window& control, POINT point);
  // The caret position nearest to `x`, and the character that `x` falls on, in client coordinates.
  std::size_t PositionAt(const Window& control, int x) const;
  std::size_t CharacterUnder(const Window& control, int x) const;
  void SelectByMouse(Window& control, int x);

  void Cut(Window& control);
  void Copy(Window& control);
  void Paste(Window& control, std::string_view text);
  bool Undo(Window& control);
  std::string_view SelectedText() const;
  bool Fits(const Window& control, std::string_view inserted) const;
  // How many bytes of `inserted`, in whole characters, fit in place of the selection.
  std::size_t FittingLength(const Window& control, std::string_view inserted) const;

  void Changed(Window& control);
  void Moved(Window& control);
  void Scroll(Window& control);

  EditHost& m_host;
  EditScrolling m_scrolling;
  EditField m_field;
  // The left button went down in the field and the caret follows the mouse until it is up.
  bool m_mouseSelecting = false;
};

}  // namespace platform
