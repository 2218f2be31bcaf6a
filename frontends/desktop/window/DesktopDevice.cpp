/*
 * Turns the desktop's Qt font, style and screen into the numbers the model lays out its windows
 * with. The measurer builds metrics for two weights once and answers widths and heights from them;
 * DesktopMetrics builds its own, so both need the same font if text is to fit the dialog units.
 */
#include "frontends/desktop/window/DesktopDevice.h"

#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {
namespace {

// Room above and below the text of a field, beyond the frame: a combo box is a line of text
// and its frame high, and the desktop's fields leave some air around their text.
constexpr int kFieldPadding = 2;

QFont Bold(QFont font) {
  font.setWeight(QFont::Bold);
  return font;
}

}  // namespace

DesktopTextMeasurer::DesktopTextMeasurer(const QFont& font) : m_normal(font), m_bold(Bold(font)) {}

// Weights from 700 up get the bold metrics and the rest the normal ones, so 600 measures as
// normal; no other field of the description counts.
const QFontMetrics& DesktopTextMeasurer::MetricsFor(const platform::FontDescription& font) const {
  return font.weight >= 700 ? m_bold : m_normal;
}

int DesktopTextMeasurer::TextWidth(const platform::FontDescription& font, std::string_view text) const {
  return MetricsFor(font).horizontalAdvance(ModelText(text));
}

int DesktopTextMeasurer::LineHeight(const platform::FontDescription& font) const {
  return MetricsFor(font).height();
}

// The division is in integers: letters 390 pixels wide give 390 / 26 = 15, then (15 + 1) / 2 = 8,
// so a half rounds up.
int AverageCharacterWidth(const QFontMetrics& metrics) {
  int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return (letters / 26 + 1) / 2;
}

platform::DeviceMetrics DesktopMetrics(const QFont& font, const QStyle& style, QSize screen, int logicalDpi) {
  QFontMetrics metrics(font);
  platform::DeviceMetrics device;
  device.unit = platform::DeviceUnit::Pixel;
  device.screen = {screen.width(), screen.height()};
  device.dialogBaseUnits = {AverageCharacterWidth(metrics), metrics.height()};
  device.captionHeight = 0;
  device.captionButton = {0, 0};
  device.dialogFrame = {0, 0};
  int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
  // The padding goes into the height alone: a frame of 1 gives a border of 1 by 3.
  device.border = {frame, frame + kFieldPadding};
  int scrollBar = style.pixelMetric(QStyle::PM_ScrollBarExtent);
  device.verticalScrollBarWidth = scrollBar;
  device.horizontalScrollBarHeight = scrollBar;
  int icon = style.pixelMetric(QStyle::PM_MessageBoxIconSize);
  device.icon = {icon, icon};
  device.logicalPixelsPerInch = {logicalDpi, logicalDpi};
  device.bitmapPixelsPerUnit = {1, 1};
  return device;
}

}  // namespace desktop
