#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "frontends/desktop/window/DesktopDevice.h"

class QScreen;

namespace desktop {

class DesktopInput;

// The desktop as the model's device, and its changes: a screen of another size or scale, another
// primary screen, another desktop font. Each change reaches the model as a ScreenChange input
// event, with a new text measure when the font changed.
class ScreenWatch final : public QObject {
 public:
  explicit ScreenWatch(DesktopInput& input);

  platform::DeviceMetrics Metrics() const;
  const platform::TextMeasurer* Measurer() const { return m_measurers.back().get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QScreen* screen);
  void Changed(bool fontChanged);

  DesktopInput& m_input;
  // Every measure made stays: the model measures with the one it was given until it takes the
  // next from its input.
  std::vector<std::unique_ptr<DesktopTextMeasurer>> m_measurers;
};

}  // namespace desktop
