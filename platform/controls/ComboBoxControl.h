#pragma once

#include "platform/controls/EditControl.h"
#include "platform/controls/ItemList.h"
#include "platform/base/DeviceMetrics.h"
#include "platform/core/WindowBehavior.h"

namespace platform {

enum class ComboKind { DropDown, DropDownList };
enum class ListClosing { Accept, Cancel };

// A combo box: an edit field (DropDown) or the text of the selected item (DropDownList), a
// button, and a list that drops down below the box. The window's own rectangle is the closed box;
// the dropped list lies below it and holds the mouse while it is open. The editable kind hands
// what is the field's to its edit control (EditControl.h); a text that replaces the field's whole
// text, from WM_SETTEXT or from the list, leaves nothing to undo.
class ComboBoxControl final : public WindowBehavior, private EditHost {
 public:
  ComboBoxControl(ComboKind kind, EditScrolling scrolling, int listHeight);

  // The height of the closed box in a font.
  static int ClosedHeight(const FontDescription& font);

  WindowKind Kind() const override { return WindowKind::ComboBox; }
  ComboKind Style() const { return m_kind; }
  const ItemList& Items() const { return m_items; }
  int Selection() const { return m_selection; }
  const EditField& Edit() const { return m_edit.Field(); }
  bool IsDropped() const { return m_dropped; }
  int ListTopIndex() const { return m_listTop; }
  // In the box's client coordinates.
  RECT EditRect(const Window& window) const;
  RECT ButtonRect(const Window& window) const;
  RECT ListRect(const Window& window) const;
  int ListRows(const Window& window) const;

  LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Editable() const { return m_kind == ComboKind::DropDown; }
  LRESULT HandleListMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
  // The keys of the box itself: the list's, and for a box without an edit field the steps
  // through the items. FALSE for a key that is the edit field's.
  bool HandleKeyDown(Window& window, UINT key);
  void HandleMouseDown(Window& window, POINT point);
  void HandleFocusLoss(Window& window);
  bool InEditField(const Window& window, POINT point) const;
  LRESULT GetDialogCode(const MSG* examined) const;

  void Select(Window& window, int index);
  void Step(Window& window, int delta);
  void Open(Window& window);
  void Close(Window& window, ListClosing closing);
  std::string DisplayedText() const;

  RECT FieldRect(const Window& window) const override { return EditRect(window); }
  void EditChanged(Window& window) override;

  ComboKind m_kind;
  int m_listHeight;
  ItemList m_items;
  int m_selection = -1;
  EditControl m_edit;
  bool m_dropped = false;
  int m_listTop = 0;
};

}  // namespace platform
