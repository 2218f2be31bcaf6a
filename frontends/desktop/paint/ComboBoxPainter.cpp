/*
 * Draws a combo box in two layers: the style paints the frame and arrow, then the text goes on
 * top. An editable box has its text, selection and caret painted here from the model's edit state,
 * while the style writes the label of any other box. The dropped list is painted by a separate
 * call, with the row painter that list boxes use. Painting and the mouse offset take the edit
 * field from the same option, so they agree on where the text starts.
 */
#include <QStyleOptionFrame>

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/paint/ListRows.h"

namespace desktop {
namespace {

QRect EditFieldRect(const QStyleOptionComboBox& option, const QWidget& widget) {
  return widget.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &widget);
}

// The edit field's text from its first visible byte, the selection highlighted, and the caret
// while the field has the focus.
void PaintEditText(const PaintContext& context, const view::ComboBoxView& combo, const QRect& field,
                   const QFont& font) {
  // The caller must have checked that the box has an edit view; PaintComboBox does so before it
  // calls.
  const view::EditView& edit = *combo.edit;
  QPainter& painter = context.painter;
  QFontMetrics metrics(font);
  // The style may begin its field at another x than the model's text rectangle. Text, highlight
  // and caret all shift by this same amount.
  int inset = field.left() - combo.textRect.left;
  std::string_view text(edit.text);
  // Clamped because substr throws when its start lies past the end of the text.
  std::size_t first = std::min(edit.firstVisible, text.size());
  auto xOf = [&](std::size_t byte) {
    // Offsets count bytes. One scrolled off to the left is measured as `first`, so it lands on the
    // field's left edge instead of before it.
    byte = std::clamp(byte, first, text.size());
    return edit.rect.left + inset + metrics.horizontalAdvance(ModelText(text.substr(first, byte - first)));
  };
  painter.save();
  painter.setClipRect(field, Qt::IntersectClip);
  painter.setFont(font);
  QPalette::ColorGroup group = combo.enabled ? QPalette::Active : QPalette::Disabled;
  int baseline = field.top() + (field.height() - metrics.height()) / 2 + metrics.ascent();
  painter.setPen(context.palette().color(group, QPalette::Text));
  painter.drawText(QPoint(xOf(first), baseline), ModelText(text.substr(first)));
  std::size_t from = std::min(edit.selectionStart, edit.selectionEnd);
  std::size_t to = std::max(edit.selectionStart, edit.selectionEnd);
  // The ends may come in either order. With a selection from 5 to 2 and `first` at 3, `from` is 2
  // and `to` is 5: the highlight starts at byte 3 and two bytes are drawn again over it. A
  // selection wholly left of `first` draws nothing.
  if (from < to && to > first) {
    // A QRect made from two points includes both corners, hence the 1 taken off the right edge.
    QRect selected(QPoint(xOf(from), field.top()), QPoint(xOf(to) - 1, field.bottom()));
    painter.fillRect(selected, context.palette().color(group, QPalette::Highlight));
    painter.setPen(context.palette().color(group, QPalette::HighlightedText));
    std::size_t start = std::max(from, first);
    painter.drawText(QPoint(xOf(start), baseline), ModelText(text.substr(start, to - start)));
  }
  if (edit.focused) {
    int x = edit.caretPoint.x + inset;
    painter.setPen(context.palette().color(group, QPalette::Text));
    painter.drawLine(x, field.top() + 1, x, field.bottom() - 1);
  }
  painter.restore();
}

}  // namespace

QStyleOptionComboBox ComboBoxOption(const view::ComboBoxView& combo, const QWidget& widget) {
  QStyleOptionComboBox option;
  option.initFrom(&widget);
  option.rect = ToQRect(combo.rect);
  option.editable = combo.kind == platform::ComboKind::DropDown;
  option.frame = true;
  option.subControls = QStyle::SC_All;
  option.state = QStyle::State_None;
  if (combo.enabled) option.state |= QStyle::State_Enabled;
  if (combo.focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
  if (combo.dropped) option.state |= QStyle::State_On;
  // An editable box leaves this empty, since PaintEditText draws its text.
  if (!option.editable) option.currentText = ModelText(combo.shownText);
  if (!combo.enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  return option;
}

int EditTextInset(const view::ComboBoxView& combo, const QWidget& widget) {
  if (!combo.edit) return 0;
  return EditFieldRect(ComboBoxOption(combo, widget), widget).left() - combo.textRect.left;
}

void PaintComboBox(const PaintContext& context, const view::ComboBoxView& combo, const platform::FontDescription& font) {
  QStyleOptionComboBox option = ComboBoxOption(combo, context.widget);
  QFont shownFont = FontFor(context.widget.font(), font);
  context.painter.setFont(shownFont);
  context.style().drawComplexControl(QStyle::CC_ComboBox, &option, &context.painter, &context.widget);
  if (combo.edit)
    PaintEditText(context, combo, EditFieldRect(option, context.widget), shownFont);
  else
    context.style().drawControl(QStyle::CE_ComboBoxLabel, &option, &context.painter, &context.widget);
}

void PaintDroppedList(const PaintContext& context, const view::ComboBoxView& combo,
                      const platform::FontDescription& font) {
  QStyleOptionFrame frame;
  frame.initFrom(&context.widget);
  frame.rect = ToQRect(combo.listRect);
  frame.state = QStyle::State_Enabled;
  frame.lineWidth = 1;
  context.painter.fillRect(frame.rect, context.palette().color(QPalette::Base));
  context.style().drawPrimitive(QStyle::PE_FrameMenu, &frame, &context.painter, &context.widget);
  // The rows are painted as if their list had the focus, so the caret row gets its focus frame
  // whatever `combo.focused` says.
  PaintRows(context, combo.listRows, combo.listRect, true, combo.enabled, FontFor(context.widget.font(), font));
}

}  // namespace desktop
