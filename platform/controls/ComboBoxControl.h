#pragma once

#include "platform/controls/EditField.h"
#include "platform/controls/ItemList.h"
#include "platform/core/DeviceMetrics.h"
#include "platform/core/WindowBehavior.h"

namespace platform {

enum class ComboKind { DropDown, DropDownList };
enum class EditScrolling { Automatic, None };
enum class ListClosing { Accept, Cancel };

// A combo box: an edit field (DropDown) or the text of the selected item (DropDownList) above a
// list that drops down below the box. The window's own rectangle is the closed box; the dropped
// list lies below it and holds the mouse while it is open.
//
// The edit field cuts with Ctrl+X or Shift+Delete, copies with Ctrl+C or Ctrl+Insert and pastes the
// clipboard's first line with Ctrl+V or Shift+Insert; Ctrl+Z or Alt+Backspace undoes (see
// EditField). The mouse selects by dragging and a word by double-click. A text that replaces the
// field's whole text, from WM_SETTEXT or from the list, leaves nothing to undo.
class ComboBoxControl final : public WindowBehavior {
 public:
  ComboBoxControl(ComboKind kind, EditScrolling scrolling, int listHeight);

  // The height of the closed box in a font.
  static int ClosedHeight(const FontDescription& font);

  WindowKind Kind() const override { return WindowKind::ComboBox; }
  ComboKind Style() const { return m_kind; }
  const ItemList& Items() const { return m_items; }
  int Selection() const { return m_selection; }
  const EditField& Edit() const { return m_edit; }
  bool IsDropped() const { return m_dropped; }
  int ListTopIndex() const { return m_listTop; }
  // In the box's client coordinates.
  RECT EditRect(const Window& window) const;
  RECT ButtonRect(const Window& window) const;
  RECT ListRect(const Window& window) const;
  int ListRows(const Window& window) const;

  LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT HandleListMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  void HandleKeyDown(Window& window, UINT key);
  void HandleCharacter(Window& window, char character);
  void HandleMouseDown(Window& window, POINT point);
  void HandleFocusLoss(Window& window);
  bool InEditField(const Window& window, POINT point) const;
  // The caret position nearest to `x`, and the character that `x` falls on, in client coordinates.
  std::size_t PositionAt(const Window& window, int x) const;
  std::size_t CharacterAt(const Window& window, int x) const;
  void SelectByMouse(Window& window, int x);
  void StopMouseSelection(Window& window);

  void Cut(Window& window);
  void Copy(Window& window);
  // The clipboard's text, or the text a front end pastes: up to its first line break.
  void Paste(Window& window);
  void Paste(Window& window, std::string_view text);
  bool Undo(Window& window);
  std::string_view SelectedText() const;
  LRESULT GetDialogCode(const MSG* examined) const;

  void Select(Window& window, int index);
  void Step(Window& window, int delta);
  void Open(Window& window);
  void Close(Window& window, ListClosing closing);
  void EditChanged(Window& window);
  void ScrollEdit(Window& window);
  bool Fits(const Window& window, std::string_view inserted) const;
  // How many bytes of `inserted`, in whole characters, fit in place of the selection.
  std::size_t FittingLength(const Window& window, std::string_view inserted) const;
  std::string DisplayedText() const;

  ComboKind m_kind;
  EditScrolling m_scrolling;
  int m_listHeight;
  ItemList m_items;
  int m_selection = -1;
  EditField m_edit;
  bool m_dropped = false;
  int m_listTop = 0;
  // The left button went down in the edit field and the caret follows the mouse until it is up.
  bool m_mouseSelecting = false;
};

}  // namespace platform
