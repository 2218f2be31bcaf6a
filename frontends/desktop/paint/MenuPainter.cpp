#include <QStyleOptionFrame>
#include <algorithm>

#include "frontends/desktop/paint/ControlPainters.h"
#include "platform/core/WindowSystem.h"

namespace desktop {
namespace {

// The styles draw a menu's check mark only inside their own layout of an item, which the model's
// has no room for: the mark is a tick of the text's colour, drawn here in the margin before it.
void DrawCheckMark(QPainter& painter, const QRect& margin, const QColor& color) {
  qreal side = std::min(margin.width(), margin.height());
  QRectF box(margin.center().x() - side / 2 + 0.5, margin.center().y() - side / 2 + 0.5, side, side);
  QPen pen(color, std::max<qreal>(1.5, side / 6));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen);
  const QPointF tick[] = {box.topLeft() + QPointF(0.15 * side, 0.55 * side), box.topLeft() + QPointF(0.4 * side, 0.8 * side),
                          box.topLeft() + QPointF(0.85 * side, 0.2 * side)};
  painter.drawPolyline(tick, 3);
  painter.restore();
}

}  // namespace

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
      QRect mark(ToQRect(item.rect).left(), ToQRect(item.rect).top(), margin, ToQRect(item.rect).height());
      DrawCheckMark(context.painter, mark, option.palette.color(role));
    }
    context.style().drawItemText(&context.painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                                 option.palette, !item.grayed, MnemonicText(item.label), role);
  }
}

}  // namespace desktop
