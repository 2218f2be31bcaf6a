/*
 * Reads the state of live controls into plain view structures, with rectangles in screen
 * coordinates. Each Read function looks up the handle, has BehaviorOf check the kind, and gives
 * nullopt if the window is missing or of another kind. It then copies state from the control and
 * works out the geometry through shared helpers: LinesOf for wrapped text, RowAt for list rows,
 * ScrollBar for bars. Nothing is changed in the controls, and a view shows only the moment it was
 * read.
 */
#include "platform/view/ControlViews.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/ControlSupport.h"
#include "platform/core/WindowSystem.h"
#include "platform/text/LineWrapper.h"

namespace platform::view {
namespace {

// The kind is what vouches for the cast, so each caller must pass the Behavior type that belongs
// to the kind it names. A null window gives nullptr, which lets callers pass a failed lookup
// straight in.
template <class Behavior>
const Behavior* BehaviorOf(const Window* window, WindowKind kind) {
  if (!window || window->Kind() != kind) return nullptr;
  return static_cast<const Behavior*>(window->Behavior());
}

RECT ToScreen(const Window& window, RECT client) {
  POINT origin = WindowSystem::the().ClientOrigin(window.Handle());
  return OffsetRect(client, origin.x, origin.y);
}

RECT ClientOnScreen(const Window& window) { return ToScreen(window, WindowSystem::the().ClientRect(window.Handle())); }

TextAlignment AlignmentOf(const Window& window) {
  // The type is one value under a mask, not separate flags, so it is compared whole; types without
  // an alignment of their own read as left.
  switch (window.Style() & SS_TYPEMASK) {
    case SS_CENTER:
      return TextAlignment::Center;
    case SS_RIGHT:
      return TextAlignment::Right;
    default:
      return TextAlignment::Left;
  }
}

// Wraps the text after the marks are taken out, so a hidden "&" adds nothing to a line's width.
std::vector<ShownLine> LinesOf(const Window& window, TextAlignment alignment) {
  Label label = window.HasStyle(SS_NOPREFIX) ? Label{window.Text()} : ParseLabel(window.Text());
  RECT client = ClientOnScreen(window);
  auto measure = [&window](std::string_view text) { return TextWidth(window, text); };
  int height = LineHeight(window);
  std::vector<ShownLine> lines;
  int top = client.top;
  for (const TextLine& line : WrapLines(label.text, RectWidth(client), measure)) {
    // A line that starts inside the client area is kept even if it runs past the bottom: with 16
    // pixel lines in a height of 40, those at 0, 16 and 32 are kept.
    if (top >= client.bottom) break;
    ShownLine shown;
    shown.text = label.text.substr(line.start, line.length);
    // The mnemonic counts from the start of the whole label and is moved to the line that holds
    // it: byte 12 becomes 2 on a line that starts at 10.
    if (label.mnemonic != Label::kNoMnemonic && label.mnemonic >= line.start &&
        label.mnemonic < line.start + line.length)
      shown.mnemonic = label.mnemonic - line.start;
    int width = measure(shown.text);
    int left = alignment == TextAlignment::Left     ? client.left
               : alignment == TextAlignment::Center ? client.left + (RectWidth(client) - width) / 2
                                                    : client.right - width;
    shown.rect = {left, top, left + width, top + height};
    lines.push_back(std::move(shown));
    top += height;
  }
  return lines;
}

EditView ReadEdit(const Window& window, const EditField& edit, RECT rect) {
  EditView view;
  view.rect = rect;
  view.text = edit.Text();
  view.selectionStart = edit.SelectionStart();
  view.selectionEnd = edit.SelectionEnd();
  view.caret = edit.Caret();
  view.firstVisible = edit.FirstVisible();
  view.focused = WindowSystem::the().Focus() == window.Handle();
  int x = rect.left;
  // Only the text between the first visible position and the caret is measured. A caret scrolled
  // off to the left stays at the field's left edge, since the length would otherwise be negative.
  if (view.caret > view.firstVisible)
    x += TextWidth(window, std::string_view(view.text).substr(view.firstVisible, view.caret - view.firstVisible));
  view.caretPoint = {x, rect.top};
  return view;
}

// The offset moves only the point where the text starts; the row's rectangle stays in place. The
// caret mark is left false for the caller to set.
ListRow RowAt(const ItemList& items, int index, RECT rect, int offset) {
  ListItem item = items[index];
  return {index, rect, {rect.left - offset, rect.top}, std::string(item.text), item.selected, false};
}

// Lays out arrows and thumb along the bar, each `unit` long where there is room. For length 100
// and unit 16 the track is 68 and the thumb has 52 to move in; position 5 of range 10 puts it 26
// into the track, from 42 to 58.
ScrollBarView ScrollBar(RECT bar, bool vertical, int unit, int position, int range) {
  ScrollBarView view;
  view.bar = bar;
  view.position = position;
  view.range = range;
  int length = vertical ? RectHeight(bar) : RectWidth(bar);
  // On a short bar the arrows shrink to half each, so they meet but do not overlap.
  int arrow = std::min(unit, length / 2);
  auto part = [&](int from, int to) {
    return vertical ? RECT{bar.left, bar.top + from, bar.right, bar.top + to}
                    : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
  };
  view.backArrow = part(0, arrow);
  view.forwardArrow = part(length - arrow, length);
  int track = length - 2 * arrow;
  // A track shorter than the thumb gets no thumb.
  if (track >= unit) {
    // Held in 64 bits because the product with a large position could overflow an int before the
    // division.
    std::int64_t room = track - unit;
    // Clamping keeps the thumb inside the track for a position out of range, and a range of 0
    // leaves it at the start instead of dividing by zero.
    int at = range > 0 ? static_cast<int>(room * std::clamp(position, 0, range) / range) : 0;
    view.thumb = part(arrow + at, arrow + at + unit);
  }
  return view;
}

}  // namespace

std::optional<ButtonView> ReadButton(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  const auto* button = BehaviorOf<ButtonControl>(window, WindowKind::Button);
  if (!button) return std::nullopt;
  ButtonView view;
  view.handle = handle;
  view.rect = system.ScreenRect(handle);
  view.kind = ButtonControl::KindOf(*window);
  view.label = ParseLabel(window->Text());
  view.isDefault = view.kind == ButtonKind::DefaultPush;
  view.pressed = button->IsPressed();
  view.focused = system.Focus() == handle;
  view.enabled = system.TakesInput(handle);
  // If the picture holds several bitmaps, the last one is taken.
  for (const Drawing& drawing : window->Picture()) {
    if (const auto* bitmap = std::get_if<BitmapDrawing>(&drawing)) view.picture = bitmap->bitmap;
  }
  return view;
}

std::optional<StaticView> ReadStatic(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  const auto* control = BehaviorOf<StaticControl>(window, WindowKind::Static);
  if (!control) return std::nullopt;
  StaticView view;
  view.handle = handle;
  view.rect = system.ScreenRect(handle);
  view.kind = StaticControl::KindOf(*window);
  view.enabled = system.TakesInput(handle);
  if (view.kind == StaticKind::Text) {
    view.alignment = AlignmentOf(*window);
    view.lines = LinesOf(*window, view.alignment);
  }
  if (view.kind == StaticKind::Icon) view.icon = control->Icon();
  return view;
}

// Takes the text control directly before this one among its parent's children as its label; one
// further back does not count.
std::optional<Label> LabelOf(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  const Window* parent = window ? system.Find(window->Parent()) : nullptr;
  if (!parent) return std::nullopt;
  const std::vector<HWND>& siblings = parent->Children();
  auto position = std::find(siblings.begin(), siblings.end(), handle);
  // The first child has nothing before it, so this check must come before stepping back.
  if (position == siblings.begin() || position == siblings.end()) return std::nullopt;
  const Window* before = system.Find(*(position - 1));
  // BehaviorOf also refuses a null window, so `before` is dereferenced only once it is known to be
  // a static control.
  if (!BehaviorOf<StaticControl>(before, WindowKind::Static) || StaticControl::KindOf(*before) != StaticKind::Text)
    return std::nullopt;
  return before->HasStyle(SS_NOPREFIX) ? Label{before->Text()} : ParseLabel(before->Text());
}

std::optional<ComboBoxView> ReadComboBox(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  const auto* combo = BehaviorOf<ComboBoxControl>(window, WindowKind::ComboBox);
  if (!combo) return std::nullopt;
  ComboBoxView view;
  view.handle = handle;
  view.rect = system.ScreenRect(handle);
  view.kind = combo->Style();
  view.focused = system.Focus() == handle;
  view.enabled = system.TakesInput(handle);
  view.textRect = ToScreen(*window, combo->EditRect(*window));
  view.buttonRect = ToScreen(*window, combo->ButtonRect(*window));
  const ItemList& items = combo->Items();
  // The view points at the list instead of copying it, so it must not be used after the control is
  // gone.
  view.items = &items;
  view.selection = combo->Selection();
  // A DropDown shows its edit field, whose text need not match an item; the other kinds show the
  // selected item, or nothing without a valid selection.
  if (view.kind == ComboKind::DropDown)
    view.edit = ReadEdit(*window, combo->Edit(), view.textRect);
  else if (items.IsValid(view.selection))
    view.shownText = items[view.selection].text;
  view.dropped = combo->IsDropped();
  // A closed combo box has no list to describe, so the list fields keep their defaults.
  if (!view.dropped) return view;
  view.listRect = ToScreen(*window, combo->ListRect(*window));
  view.listTop = combo->ListTopIndex();
  int height = LineHeight(*window);
  // Stops at the last item, so a short list gives fewer rows than there is room for.
  for (int row = 0; row < combo->ListRows(*window) && items.IsValid(view.listTop + row); ++row) {
    int index = view.listTop + row;
    RECT rect{view.listRect.left, view.listRect.top + row * height, view.listRect.right,
              view.listRect.top + (row + 1) * height};
    ListRow shown = RowAt(items, index, rect, 0);
    // The combo box's own selection decides both marks here, replacing the item's flag that RowAt
    // copied.
    shown.selected = shown.caret = index == view.selection;
    view.listRows.push_back(shown);
  }
  return view;
}

std::optional<ListBoxView> ReadListBox(HWND handle) {
  WindowSystem& system = WindowSystem::the();
  const Window* window = system.Find(handle);
  const auto* list = BehaviorOf<ListBoxControl>(window, WindowKind::ListBox);
  if (!list) return std::nullopt;
  ListBoxLayout layout = list->Layout(*window);
  ListBoxView view;
  view.handle = handle;
  view.rect = system.ScreenRect(handle);
  view.itemsRect = ToScreen(*window, layout.items);
  view.mode = list->Mode();
  view.bordered = window->HasStyle(WS_BORDER);
  view.focused = system.Focus() == handle;
  view.enabled = system.TakesInput(handle);
  const ItemList& items = list->Items();
  view.items = &items;
  view.topIndex = list->TopIndex();
  view.caret = list->CaretIndex();
  view.horizontalOffset = list->HorizontalOffset();
  view.horizontalExtent = list->HorizontalExtent();
  view.rows = layout.rows;
  int height = LineHeight(*window);
  for (int row = 0; row < layout.rows && items.IsValid(view.topIndex + row); ++row) {
    RECT rect{view.itemsRect.left, view.itemsRect.top + row * height, view.itemsRect.right,
              view.itemsRect.top + (row + 1) * height};
    ListRow shown = RowAt(items, view.topIndex + row, rect, view.horizontalOffset);
    // Here the caret is separate from the selection: `selected` comes from the item, so a row may
    // have either mark without the other.
    shown.caret = shown.index == view.caret;
    view.shown.push_back(shown);
  }
  // An empty bar rectangle means the list box shows no such bar. The range is the highest useful
  // top index: 20 items in 8 rows give 12.
  if (RectHeight(layout.verticalBar) > 0)
    view.vertical = ScrollBar(ToScreen(*window, layout.verticalBar), true, height, view.topIndex,
                              std::max(0, items.Count() - layout.rows));
  // This bar counts in pixels: an extent of 300 in a width of 200 can scroll by 100. The unit is a
  // digit's width, kept to at least 1 so that the arrows and thumb do not vanish.
  if (RectWidth(layout.horizontalBar) > 0)
    view.horizontal = ScrollBar(ToScreen(*window, layout.horizontalBar), false, std::max(1, TextWidth(*window, "0")),
                                view.horizontalOffset, std::max(0, view.horizontalExtent - RectWidth(layout.items)));
  return view;
}

}  // namespace platform::view
