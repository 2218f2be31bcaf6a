#include <QStyleOptionFrame>

#include "frontends/desktop/paint/ControlPainters.h"
#include "platform/core/WindowSystem.h"

namespace desktop {

QStyleOptionMenuItem MenuItemOption(const view::MenuItemView& item, const view::MenuView& menu,
                                    const QWidget& widget) {
  QStyleOptionMenuItem option;
  option.initFrom(&widget);
  option.rect = ToQRect(item.rect);
  option.menuRect = ToQRect(menu.frame);
  option.menuItemType = item.separator ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
  option.checkType = QStyleOptionMenuItem::NotCheckable;
  // The style would put its text after a column for check marks and icons, where the model's
  // layout has no room: the style draws the item, the painter its text where the model put it.
  option.text.clear();
  option.state = QStyle::State_None;
  if (!item.grayed) option.state |= QStyle::State_Enabled;
  // A grayed item is not highlighted, as the desktop's menus show it.
  if (item.highlighted && !item.separator && !item.grayed) option.state |= QStyle::State_Selected;
  option.maxIconWidth = 0;
  option.reservedShortcutWidth = 0;
  option.font = widget.font();
  if (item.grayed) option.palette.setCurrentColorGroup(QPalette::Disabled);
  return option;
}

void PaintMenu(const PaintContext& context, const view::MenuView& menu) {
  QStyleOptionFrame frame;
  frame.initFrom(&context.widget);
  frame.rect = ToQRect(menu.frame);
  frame.state = QStyle::State_Enabled;
  frame.lineWidth = context.style().pixelMetric(QStyle::PM_MenuPanelWidth, &frame, &context.widget);
  context.style().drawPrimitive(QStyle::PE_PanelMenu, &frame, &context.painter, &context.widget);
  context.style().drawPrimitive(QStyle::PE_FrameMenu, &frame, &context.painter, &context.widget);
  context.painter.setFont(FontFor(context.widget.font(), menu.font));
  int margin = platform::WindowSystem::the().Metrics().dialogBaseUnits.cx;
  for (const view::MenuItemView& item : menu.items) {
    QStyleOptionMenuItem option = MenuItemOption(item, menu, context.widget);
    context.style().drawControl(QStyle::CE_MenuItem, &option, &context.painter, &context.widget);
    if (item.separator) continue;
    QRect text = ToQRect(item.rect).adjusted(margin, 0, 0, 0);
    QPalette::ColorRole role = option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::WindowText;
    // The mark of a choice that is on stands in the margin before the text.
    if (item.checked) {
      QStyleOption mark(option);
      mark.rect = QRect(ToQRect(item.rect).left(), ToQRect(item.rect).top(), margin, ToQRect(item.rect).height());
      mark.state |= QStyle::State_On;
      context.style().drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, &context.painter, &context.widget);
    }
    context.style().drawItemText(&context.painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                 option.palette, !item.grayed, MnemonicText(item.label), role);
  }
}

}  // namespace desktop
