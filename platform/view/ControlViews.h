#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ItemList.h"
#include "platform/controls/ListBoxControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/gdi/Pictures.h"
#include "platform/text/Label.h"

// What each kind of control shows, read from the model (see WindowView.h: a list's items are
// read live, everything else is a copy). Each Read function gives nothing for a window of another kind. Texts are the model's
// bytes (UTF-8, see platform/text/Utf8.h): a front end shows each byte that is not UTF-8 as a
// replacement character, and escapes what its device would take as a command.
namespace platform::view {

struct ButtonView {
  HWND handle = 0;
  RECT rect;
  ButtonKind kind = ButtonKind::Push;
  Label label;  // the text as shown, with the mnemonic to underline
  bool isDefault = false;  // shown as the button that Enter presses
  bool pressed = false;
  bool focused = false;
  bool enabled = false;
  // An owner-drawn button is what its owner drew: the last bitmap among the window's drawings,
  // nullptr when it drew none.
  HBITMAP picture = nullptr;
};

std::optional<ButtonView> ReadButton(HWND window);

enum class TextAlignment { Left, Center, Right };

// A line of a static's text, wrapped by words to the static's width (the one line wrapper of
// platform/text/LineWrapper.h), with the place where it is drawn.
struct ShownLine {
  std::string text;
  std::size_t mnemonic = Label::kNoMnemonic;  // the byte to underline
  RECT rect;  // the text's own extent, aligned in the static; lines below the static's bottom are cut off
};

struct StaticView {
  HWND handle = 0;
  RECT rect;
  StaticKind kind = StaticKind::Text;
  TextAlignment alignment = TextAlignment::Left;
  bool enabled = false;
  std::vector<ShownLine> lines;  // a Text static's lines
  HICON icon = nullptr;          // an Icon static's picture, drawn at the top-left corner
};

std::optional<StaticView> ReadStatic(HWND window);

// The label that names a control: the text static just before it among its siblings, whose
// mnemonic the dialog manager gives to the control. What a screen reader says the control is.
std::optional<Label> LabelOf(HWND control);

// A combo box's edit field. Positions are byte offsets into `text`.
struct EditView {
  RECT rect;
  std::string text;
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;  // a selection is shown highlighted when it is not empty
  std::size_t caret = 0;
  std::size_t firstVisible = 0;  // the text is drawn from this byte at the left edge of `rect`
  bool focused = false;          // the caret is shown only then
  POINT caretPoint;              // the caret's top, at the left edge of the character it stands before
};

// A row of a list as it is shown. The text starts at textOrigin, left of the row when the list is
// scrolled sideways, and is cut off at the row's edges.
struct ListRow {
  int index = 0;
  RECT rect;
  POINT textOrigin;
  std::string text;
  bool selected = false;
  bool caret = false;  // the caret line's focus frame, shown while the list has the focus
};

struct ComboBoxView {
  HWND handle = 0;
  RECT rect;  // the closed box
  ComboKind kind = ComboKind::DropDown;
  bool focused = false;
  bool enabled = false;
  RECT textRect;    // the edit field, or the selected item's text
  RECT buttonRect;  // the arrow that drops the list
  std::optional<EditView> edit;  // a DropDown's edit field
  std::string shownText;         // a DropDownList's selected item, empty for none
  const ItemList* items = nullptr;
  int selection = -1;
  // While the list is dropped, drawn over every window (see Overlays in View.h).
  bool dropped = false;
  RECT listRect;
  int listTop = 0;
  std::vector<ListRow> listRows;  // the rows shown; the selected item is highlighted
};

std::optional<ComboBoxView> ReadComboBox(HWND window);

// A scroll bar: an arrow at either end and a thumb of one arrow's size between them, where
// `position` stands between 0 and `range`.
struct ScrollBarView {
  RECT bar;
  RECT backArrow;     // up or left
  RECT forwardArrow;  // down or right
  RECT thumb;         // empty when the bar is too short for one
  int position = 0;
  int range = 0;
};

struct ListBoxView {
  HWND handle = 0;
  RECT rect;
  RECT itemsRect;  // inside the border and the scroll bars
  SelectionMode mode = SelectionMode::Single;
  bool bordered = false;
  bool focused = false;
  bool enabled = false;
  const ItemList* items = nullptr;
  int topIndex = 0;
  int caret = -1;
  int horizontalOffset = 0;
  int horizontalExtent = 0;
  int rows = 1;                // how many rows fit
  std::vector<ListRow> shown;  // the rows shown, from topIndex; never more than `rows`
  std::optional<ScrollBarView> vertical;
  std::optional<ScrollBarView> horizontal;
};

std::optional<ListBoxView> ReadListBox(HWND window);

}  // namespace platform::view
