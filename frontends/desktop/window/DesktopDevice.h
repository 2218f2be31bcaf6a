#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QStyle>

#include "platform/base/DeviceMetrics.h"

namespace desktop {

// The model's text measure on the desktop: the desktop's font, in the weight asked for.
class DesktopTextMeasurer final : public platform::TextMeasurer {
 public:
  explicit DesktopTextMeasurer(const QFont& font);
  int TextWidth(const platform::FontDescription& font, std::string_view text) const override;
  int LineHeight(const platform::FontDescription& font) const override;

 private:
  const QFontMetrics& MetricsFor(const platform::FontDescription& font) const;

  QFontMetrics m_normal;
  QFontMetrics m_bold;
};

// The average character width of the font as the platform takes it for dialog units: the
// width of the 52 letters, halved twice with rounding.
int AverageCharacterWidth(const QFontMetrics& metrics);

// The desktop as the model's device, in the desktop's logical pixels (the style draws them
// sharp on a screen of several device pixels each): the screen's size, dialog units scaled from
// the desktop font, the style's frames and scroll bars. The desktop draws the windows' frames and
// captions, so the model's windows have none of their own.
platform::DeviceMetrics DesktopMetrics(const QFont& font, const QStyle& style, QSize screen, int logicalDpi);

}  // namespace desktop
