/*
 * Decides by Qt's platform name, kept from the first call, which needs QGuiApplication.
 */
#include "frontends/desktop/window/WindowPlacement.h"

#include <QGuiApplication>

namespace desktop {

bool WindowPositionsKnown() {
  static const bool known = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  return known;
}

}  // namespace desktop
