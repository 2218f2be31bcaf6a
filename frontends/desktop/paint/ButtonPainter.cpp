/*
 * Draws a push button through the desktop's style, from an option filled with the model's view of
 * it. An owner-drawn button bypasses the style and shows its picture alone.
 */
#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/paint/Pictures.h"

namespace desktop {

QStyleOptionButton ButtonOption(const view::ButtonView& button, const QWidget& widget) {
  QStyleOptionButton option;
  option.initFrom(&widget);
  option.rect = ToQRect(button.rect);
  option.text = MnemonicText(button.label);
  // The state from initFrom describes the whole widget, so it is cleared and built again from this
  // one button.
  option.state = QStyle::State_None;
  if (button.enabled) option.state |= QStyle::State_Enabled;
  if (button.focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
  option.state |= button.pressed ? QStyle::State_Sunken : QStyle::State_Raised;
  if (button.isDefault) option.features |= QStyleOptionButton::DefaultButton;
  // The palette also came from the widget, which can be enabled while this button is not.
  if (!button.enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  return option;
}

void PaintButton(const PaintContext& context, const view::ButtonView& button) {
  if (button.kind == platform::ButtonKind::OwnerDraw) {
    // What its owner drew: a picture, or nothing.
    if (button.picture) context.painter.drawImage(ToQPoint({button.rect.left, button.rect.top}), ImageOf(button.picture));
    return;
  }
  QStyleOptionButton option = ButtonOption(button, context.widget);
  context.style().drawControl(QStyle::CE_PushButton, &option, &context.painter, &context.widget);
}

}  // namespace desktop
