/*
 * Draws a list box and translates between the scroll bars the style draws and those the model lays
 * out. Painting goes from background to frame to rows to bars, with the row painter shared with
 * dropped lists. For the mouse, ScrollBarPartAt asks the style which part lies under a point, and
 * ModelPointForPart turns that part into a point on the model's own bar. Painting and hit testing
 * build their slider option with the same function, so a press finds the part that is seen there.
 */
#include <QStyleOptionFrame>

#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/paint/ListRows.h"

namespace desktop {
namespace {

// A vertical page is counted in rows, a horizontal one in the width of the items area.
int PageOf(const view::ListBoxView& list, Qt::Orientation orientation) {
  return orientation == Qt::Vertical ? list.rows : RectWidth(list.itemsRect);
}

void PaintScrollBar(const PaintContext& context, const view::ListBoxView& list, const view::ScrollBarView& bar,
                    Qt::Orientation orientation) {
  const HeldScrollBar* held = context.heldBar;
  // The held part is shown sunken on one bar only: both the list's handle and the orientation must
  // match.
  QStyle::SubControl pressed =
      held && held->list == list.handle && held->orientation == orientation ? held->part : QStyle::SC_None;
  QStyleOptionSlider option =
      ScrollBarOption(bar, orientation, PageOf(list, orientation), list.enabled, pressed, context.widget);
  // The style lays a bar's parts out from its own top left corner, as a scroll bar widget has it.
  QPainter& painter = context.painter;
  painter.save();
  // Matches ScrollBarOption, whose rectangle starts at 0, 0; the restore below undoes the shift
  // for whatever is painted next.
  painter.translate(bar.bar.left, bar.bar.top);
  context.style().drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &context.widget);
  painter.restore();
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
  // The caret row is marked only while the list has the focus; PaintRows reads this flag to decide
  // on the focus frame.
  if (row.caret && listFocused) option.state |= QStyle::State_HasFocus;
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = ModelText(row.text);
  option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  // Lets the selection cover the full row and not just the width of its text.
  option.showDecorationSelected = true;
  if (!enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  return option;
}

// Each row is painted as panel, then text, then focus frame, so that the panel does not cover the
// other two. The style draws only the panel and the frame; the text is drawn here because its
// start follows the model's sideways scrolling. The clip is intersected with the painter's present
// one, so a caller's narrower clip still holds.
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
    // The baseline centres the font's height in the row: in a row 20 high, a font of height 16 and
    // ascent 12 has its baseline 2 + 12 = 14 below the top. The text begins 2 to the right of the
    // model's origin.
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

// Qt sizes the handle as page / (range + page) of the groove: a range of 40 with a page of 10
// gives a handle a fifth of its length, unless the style's minimum is larger.
QStyleOptionSlider ScrollBarOption(const view::ScrollBarView& bar, Qt::Orientation orientation, int page, bool enabled,
                                   QStyle::SubControl pressed, const QWidget& widget) {
  QStyleOptionSlider option;
  option.initFrom(&widget);
  option.rect = QRect(0, 0, RectWidth(bar.bar), RectHeight(bar.bar));
  option.orientation = orientation;
  option.state = QStyle::State_None;
  // With no range there is nowhere to scroll, so the bar is drawn disabled even in an enabled
  // list, and a held part is not shown sunken.
  bool usable = enabled && bar.range > 0;
  if (usable) option.state |= QStyle::State_Enabled;
  if (orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  if (!usable) option.palette.setCurrentColorGroup(QPalette::Disabled);
  option.subControls = QStyle::SC_All;
  if (usable && pressed != QStyle::SC_None) {
    option.activeSubControls = pressed;
    option.state |= QStyle::State_Sunken;
  }
  option.minimum = 0;
  option.maximum = std::max(0, bar.range);
  // The maximum is kept at 0 or more because std::clamp needs its lower bound not to exceed the
  // upper. A range of -1 gives maximum 0 and position 0.
  option.sliderPosition = option.sliderValue = std::clamp(bar.position, 0, option.maximum);
  // The handle's length is the part of the whole that one page shows.
  option.pageStep = std::max(1, page);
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
  // Rows are cut off at the items area, so a partly visible row or a long text does not run over
  // the frame or the bars.
  PaintRows(context, list.shown, list.itemsRect, list.focused, list.enabled, FontFor(context.widget.font(), font));
  if (list.vertical) PaintScrollBar(context, list, *list.vertical, Qt::Vertical);
  if (list.horizontal) PaintScrollBar(context, list, *list.horizontal, Qt::Horizontal);
}

// A point on a bar gives a value even if the style finds no part there; the part is then SC_None,
// for which ModelPointForPart returns nothing.
std::optional<HeldScrollBar> ScrollBarPartAt(const view::ListBoxView& list, POINT point, const QWidget& widget) {
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    const std::optional<view::ScrollBarView>& bar = orientation == Qt::Vertical ? list.vertical : list.horizontal;
    if (!bar || !PtInRect(bar->bar, point)) continue;
    QStyleOptionSlider option =
        ScrollBarOption(*bar, orientation, PageOf(list, orientation), list.enabled, QStyle::SC_None, widget);
    // The point is made relative to the bar's corner, the same shift that PaintScrollBar gives the
    // painter.
    QStyle::SubControl part = widget.style()->hitTestComplexControl(
        QStyle::CC_ScrollBar, &option, QPoint(point.x - bar->bar.left, point.y - bar->bar.top), &widget);
    return HeldScrollBar{list.handle, orientation, part};
  }
  return std::nullopt;
}

std::optional<POINT> ModelPointForPart(const view::ListBoxView& list, const HeldScrollBar& held) {
  const std::optional<view::ScrollBarView>& bar = held.orientation == Qt::Vertical ? list.vertical : list.horizontal;
  // The list may no longer have the bar that was held, so its presence is checked on each call.
  if (!bar) return std::nullopt;
  // Take a vertical bar whose back arrow spans 100 to 116 and whose forward arrow spans 284 to
  // 300. The arrows' middles are at 108 and 292. A bottom edge is exclusive, so 116 is already the
  // first position in the track, and 284 - 1 = 283 is the last.
  auto middle = [](const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; };
  // Just inside the track, beside one arrow or the other: the half that pages that way.
  POINT afterBack = held.orientation == Qt::Vertical ? POINT{middle(bar->bar).x, bar->backArrow.bottom}
                                                     : POINT{bar->backArrow.right, middle(bar->bar).y};
  POINT beforeForward = held.orientation == Qt::Vertical ? POINT{middle(bar->bar).x, bar->forwardArrow.top - 1}
                                                         : POINT{bar->forwardArrow.left - 1, middle(bar->bar).y};
  switch (held.part) {
    case QStyle::SC_ScrollBarSubLine:
      return middle(bar->backArrow);
    case QStyle::SC_ScrollBarAddLine:
      return middle(bar->forwardArrow);
    // A style may also report parts that jump to an end; they are treated as a page in the same
    // direction.
    case QStyle::SC_ScrollBarSubPage:
    case QStyle::SC_ScrollBarFirst:
      return afterBack;
    case QStyle::SC_ScrollBarAddPage:
    case QStyle::SC_ScrollBarLast:
      return beforeForward;
    default:
      return std::nullopt;
  }
}

}  // namespace desktop
