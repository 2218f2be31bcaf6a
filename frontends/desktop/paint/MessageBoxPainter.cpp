#include "frontends/desktop/paint/ControlPainters.h"

namespace desktop {
namespace {

QStyle::StandardPixmap PixmapOf(platform::MessageBoxIcon icon) {
  switch (icon) {
    case platform::MessageBoxIcon::Stop:
      return QStyle::SP_MessageBoxCritical;
    case platform::MessageBoxIcon::Question:
      return QStyle::SP_MessageBoxQuestion;
    case platform::MessageBoxIcon::Exclamation:
      break;
  }
  return QStyle::SP_MessageBoxWarning;
}

}  // namespace

void PaintMessageBoxIcon(const PaintContext& context, const view::MessageBoxView& box) {
  QRect rect = ToQRect(box.iconRect);
  QIcon icon = context.style().standardIcon(PixmapOf(box.icon), nullptr, &context.widget);
  // Drawn at the painter's scale, so that it stays sharp on a screen of several pixels a unit.
  icon.paint(&context.painter, rect);
}

}  // namespace desktop
