/*
 * Draws the three kinds of static control: an icon, a separator rule, or lines of text. Icon and
 * rule return early; text goes through the style line by line, at the places the model laid out.
 */
#include "frontends/desktop/paint/ControlPainters.h"
#include "frontends/desktop/paint/Pictures.h"

#include <qdrawutil.h>

namespace desktop {

void PaintStatic(const PaintContext& context, const view::StaticView& label, const platform::FontDescription& font) {
  QPainter& painter = context.painter;
  switch (label.kind) {
    case platform::StaticKind::Icon: {
      const QImage& image = IconImage(label.icon, context.style().pixelMetric(QStyle::PM_MessageBoxIconSize));
      // A control with no icon, or an icon without pictures, paints nothing.
      if (!image.isNull()) painter.drawImage(QPoint(label.rect.left, label.rect.top), image);
      return;
    }
    case platform::StaticKind::Frame: {
      // A rule across the dialog, as the desktop draws its separators.
      QRect rect = ToQRect(label.rect);
      int middle = rect.top() + rect.height() / 2;
      qDrawShadeLine(&painter, rect.left(), middle, rect.right(), middle, context.palette(), true, 1, 0);
      return;
    }
    case platform::StaticKind::Text:
      break;
  }
  painter.setFont(FontFor(context.widget.font(), font));
  QPalette::ColorGroup group = label.enabled ? QPalette::Active : QPalette::Disabled;
  QPalette palette = context.palette();
  palette.setCurrentColorGroup(group);
  for (const view::ShownLine& line : label.lines) {
    QRect rect = ToQRect(line.rect);
    // The box is widened to twice its width, 100 to 200 for instance, so that text wider than the
    // model's line is not cut. Left alignment keeps its start in place.
    context.style().drawItemText(&painter, rect.adjusted(0, 0, rect.width(), 0),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, palette,
                                 label.enabled, MnemonicText({line.text, line.mnemonic}), QPalette::WindowText);
  }
}

}  // namespace desktop
