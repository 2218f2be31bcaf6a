/*
 * Presents the edit part of a combo box to accessibility clients as a text field. Questions about
 * its text read the combo box afresh through EditOf and get an empty answer when there is no edit
 * to read. The handle held is the combo box's, which is also the parent and lends the field its
 * name. Model positions pass through CharacterOffset on their way to a client, while edits go out
 * through the bridge.
 */
#include <QApplication>
#include <QFontMetrics>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

namespace view = platform::view;

namespace {

std::optional<view::EditView> EditOf(HWND combo) {
  std::optional<view::ComboBoxView> box = view::ReadComboBox(combo);
  if (!box || !box->edit) return std::nullopt;
  return box->edit;
}

// The model counts its edit positions in UTF-8 bytes; the desktop's accessibility in characters.
int CharacterOffset(const std::string& text, std::size_t byte) {
  // Converts the text before the position and takes its length; a position past the end counts as
  // the end. In "aé1", byte 3 lies after a one-byte and a two-byte character and gives 2.
  return static_cast<int>(ModelText(std::string_view(text).substr(0, std::min(byte, text.size()))).size());
}

}  // namespace

QAccessible::State AccessibleEditField::state() const {
  QAccessible::State state = AccessibleControl::state();
  state.editable = true;
  state.focusable = true;
  state.selectableText = true;
  return state;
}

QAccessibleInterface* AccessibleEditField::parent() const { return m_bridge.InterfaceFor(m_handle); }

QRect AccessibleEditField::rect() const {
  std::optional<view::EditView> edit = EditOf(m_handle);
  return edit ? ToQRect(edit->rect) : QRect();
}

void* AccessibleEditField::interface_cast(QAccessible::InterfaceType type) {
  // The casts pick the matching base class within the object; a plain `this` passed as void* could
  // point at the wrong one.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return nullptr;
}

void AccessibleEditField::replaceText(int start, int end, const QString& text) {
  int count = characterCount();
  // The end is clamped first, so that the start can be held at or below it: with 5 characters, 7
  // to 9 becomes 5 to 5, an insertion at the end.
  end = std::clamp(end, 0, count);
  m_bridge.ReplaceText(m_handle, std::clamp(start, 0, end), end, text);
}

QString AccessibleEditField::Name() const {
  QAccessibleInterface* combo = parent();
  return combo ? combo->text(QAccessible::Name) : QString();
}

QString AccessibleEditField::Value() const {
  std::optional<view::EditView> edit = EditOf(m_handle);
  return edit ? ModelText(edit->text) : QString();
}

void AccessibleEditField::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  std::optional<view::EditView> edit = EditOf(m_handle);
  // There is at most one selection, number 0; the model's start may lie behind its end, so the two
  // are put in order below.
  if (index != 0 || !edit || edit->selectionStart == edit->selectionEnd) return;
  *start = CharacterOffset(edit->text, std::min(edit->selectionStart, edit->selectionEnd));
  *end = CharacterOffset(edit->text, std::max(edit->selectionStart, edit->selectionEnd));
}

int AccessibleEditField::selectionCount() const {
  std::optional<view::EditView> edit = EditOf(m_handle);
  return edit && edit->selectionStart != edit->selectionEnd ? 1 : 0;
}

int AccessibleEditField::cursorPosition() const {
  std::optional<view::EditView> edit = EditOf(m_handle);
  return edit ? CharacterOffset(edit->text, edit->caret) : 0;
}

QString AccessibleEditField::text(int start, int end) const {
  QString all = Value();
  // A negative end means the rest of the text: from 1 to -1 in "12.5" is "2.5".
  if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
  start = std::clamp(start, 0, end);
  return all.mid(start, end - start);
}

int AccessibleEditField::characterCount() const { return static_cast<int>(Value().size()); }

QRect AccessibleEditField::characterRect(int offset) const {
  std::optional<view::EditView> edit = EditOf(m_handle);
  if (!edit) return {};
  QString text = ModelText(edit->text);
  int first = CharacterOffset(edit->text, edit->firstVisible);
  // Characters scrolled out on the left have no rectangle, nor has the place behind the last one.
  // The others are measured from the first visible: if that is 2, character 4 starts after the
  // widths of 2 and 3.
  if (offset < first || offset >= text.size()) return {};
  QFontMetrics metrics(QApplication::font());
  int left = edit->rect.left + metrics.horizontalAdvance(text.mid(first, offset - first));
  return QRect(left, edit->rect.top, metrics.horizontalAdvance(text.at(offset)), RectHeight(edit->rect));
}

int AccessibleEditField::offsetAtPoint(const QPoint& point) const {
  for (int offset = 0; offset < characterCount(); ++offset) {
    if (characterRect(offset).contains(point)) return offset;
  }
  return -1;
}

QString AccessibleEditField::attributes(int offset, int* start, int* end) const {
  *start = *end = offset;
  return {};
}

}  // namespace desktop
