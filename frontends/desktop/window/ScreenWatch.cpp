/*
 * Turns changes of the primary screen and of the application's font into ScreenChange events for
 * the model. Qt's signals and the event filter both end in Changed, which measures the desktop
 * afresh and passes the result to the input.
 */
#include "frontends/desktop/window/ScreenWatch.h"

#include <QApplication>
#include <QScreen>

#include "frontends/desktop/window/DesktopInput.h"

namespace desktop {

ScreenWatch::ScreenWatch(DesktopInput& input) : m_input(input) {
  m_measurers.push_back(std::make_unique<DesktopTextMeasurer>(QApplication::font()));
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
    Watch(screen);
    Changed(false);
  });
  Watch(QGuiApplication::primaryScreen());
}

void ScreenWatch::Watch(QScreen* screen) {
  if (!screen) return;
  // A screen stays connected after another becomes primary, so each handler asks again before it
  // reports.
  connect(screen, &QScreen::geometryChanged, this, [this, screen] {
    if (screen == QGuiApplication::primaryScreen()) Changed(false);
  });
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this, screen] {
    if (screen == QGuiApplication::primaryScreen()) Changed(false);
  });
}

platform::DeviceMetrics ScreenWatch::Metrics() const {
  QScreen* screen = QGuiApplication::primaryScreen();
  return DesktopMetrics(QApplication::font(), *QApplication::style(), screen ? screen->geometry().size() : QSize(1024, 768),
                        screen ? qRound(screen->logicalDotsPerInch()) : 96);
}

bool ScreenWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::ApplicationFontChange) Changed(true);
  return false;
}

void ScreenWatch::Changed(bool fontChanged) {
  // The new measure is added first, because Measurer() below hands out the last one. A mere change
  // of screen sends null instead.
  if (fontChanged) m_measurers.push_back(std::make_unique<DesktopTextMeasurer>(QApplication::font()));
  m_input.Pass(platform::ScreenChange{Metrics(), fontChanged ? Measurer() : nullptr});
}

}  // namespace desktop
