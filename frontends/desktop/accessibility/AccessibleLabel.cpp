/*
 * Answers for a static control from its current view in the model: icons are graphics, frames are
 * separators, and text, or a control that cannot be read, is static text. The name is the parsed
 * label, not the raw window text.
 */
#include "frontends/desktop/accessibility/AccessibleControls.h"
#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

QAccessible::Role AccessibleLabel::role() const {
  std::optional<platform::view::StaticView> label = platform::view::ReadStatic(m_handle);
  if (!label) return QAccessible::StaticText;
  switch (label->kind) {
    case platform::StaticKind::Icon:
      return QAccessible::Graphic;
    case platform::StaticKind::Frame:
      return QAccessible::Separator;
    case platform::StaticKind::Text:
      break;
  }
  return QAccessible::StaticText;
}

QString AccessibleLabel::Name() const {
  std::optional<platform::view::WindowView> window = View();
  return window ? ModelText(platform::ParseLabel(window->text).text) : QString();
}

}  // namespace desktop
