#include <QStyleOptionFrame>

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/paint/ListRows.h"

namespace desktop {
namespace {

void PaintScrollBar(const PaintContext& context, const view::ScrollBarView& bar, Qt::Orientation orientation,
                    bool enabled) {
  QStyleOptionSlider option = ScrollBarOption(bar, orientation, enabled, context.widget);
  context.style().drawComplexControl(QStyle::CC_ScrollBar, &option, &context.painter, &context.widget);
}

}  // namespace

QStyleOptionViewItem RowOption(const view::ListRow& row, bool listFocused, bool enabled, const QWidget& widget) {
  QStyleOptionViewItem option;
  option.initFrom(&widget);
  option.rect = ToQRect(row.rect);
  option.state = QStyle::State_None;
  if (enabled) option.state |= QStyle::State_Enabled;
  if (listFocused) option.state |= QStyle::State_Active;
  if (row.selected) option.state |= QStyle::State_Selected;
  if (row.caret && listFocused) option.state |= QStyle::State_HasFocus;
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = ModelText(row.text);
  option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  option.showDecorationSelected = true;
  if (!enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  return option;
}

void PaintRows(const PaintContext& context, const std::vector<view::ListRow>& rows, const RECT& area,
               bool listFocused, bool enabled, const QFont& font) {
  QPainter& painter = context.painter;
  painter.save();
  painter.setClipRect(ToQRect(area), Qt::IntersectClip);
  painter.setFont(font);
  QFontMetrics metrics(font);
  for (const view::ListRow& row : rows) {
    QStyleOptionViewItem option = RowOption(row, listFocused, enabled, context.widget);
    context.style().drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, &context.widget);
    QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    painter.setPen(context.palette().color(group, row.selected ? QPalette::HighlightedText : QPalette::Text));
    // The text starts where the model scrolled it to, left of the row when scrolled sideways.
    int baseline = row.rect.top + (RectHeight(row.rect) - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(row.textOrigin.x + 2, baseline), option.text);
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.initFrom(&context.widget);
      focus.rect = option.rect;
      focus.state = option.state | QStyle::State_KeyboardFocusChange;
      focus.backgroundColor = context.palette().color(row.selected ? QPalette::Highlight : QPalette::Base);
      context.style().drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &context.widget);
    }
  }
  painter.restore();
}

QStyleOptionSlider ScrollBarOption(const view::ScrollBarView& bar, Qt::Orientation orientation, bool enabled,
                                   const QWidget& widget) {
  QStyleOptionSlider option;
  option.initFrom(&widget);
  option.rect = ToQRect(bar.bar);
  option.orientation = orientation;
  option.state = QStyle::State_None;
  if (enabled && bar.range > 0) option.state |= QStyle::State_Enabled;
  if (orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.subControls = QStyle::SC_All;
  option.minimum = 0;
  option.maximum = bar.range;
  option.sliderPosition = option.sliderValue = std::clamp(bar.position, 0, std::max(0, bar.range));
  // The model's thumb is one arrow long, whatever the length of the list.
  option.pageStep = 0;
  option.singleStep = 1;
  return option;
}

void PaintListBox(const PaintContext& context, const view::ListBoxView& list, const platform::FontDescription& font) {
  QPainter& painter = context.painter;
  QPalette::ColorGroup group = list.enabled ? QPalette::Active : QPalette::Disabled;
  painter.fillRect(ToQRect(list.rect), context.palette().color(group, QPalette::Base));
  if (list.bordered) {
    QStyleOptionFrame frame;
    frame.initFrom(&context.widget);
    frame.rect = ToQRect(list.rect);
    frame.state = QStyle::State_Sunken | (list.enabled ? QStyle::State_Enabled : QStyle::State_None);
    frame.lineWidth = context.style().pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &context.widget);
    frame.frameShape = QFrame::StyledPanel;
    context.style().drawPrimitive(QStyle::PE_Frame, &frame, &painter, &context.widget);
  }
  PaintRows(context, list.shown, list.itemsRect, list.focused, list.enabled, FontFor(context.widget.font(), font));
  if (list.vertical) PaintScrollBar(context, *list.vertical, Qt::Vertical, list.enabled);
  if (list.horizontal) PaintScrollBar(context, *list.horizontal, Qt::Horizontal, list.enabled);
}

}  // namespace desktop
