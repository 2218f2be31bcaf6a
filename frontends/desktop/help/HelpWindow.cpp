/*
 * Shows help topics in one text window, made when the first topic is asked for and reused for
 * later ones, whose title and text replace the old. Closing only hides it, so it can be shown
 * again.
 */
#include "frontends/desktop/help/HelpWindow.h"

#include <QFontMetrics>

#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {

HelpWindow::HelpWindow() = default;

HelpWindow::~HelpWindow() = default;

bool HelpWindow::ShowTopic(HWND, const std::string&, const HelpTopic& topic) {
  if (!m_window) {
    m_window = std::make_unique<QPlainTextEdit>();
    m_window->setReadOnly(true);
    m_window->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFontMetrics metrics(m_window->font());
    m_window->resize(metrics.averageCharWidth() * 72, metrics.lineSpacing() * 30);
  }
  m_window->setWindowTitle(ModelText(topic.title) + QStringLiteral(" - Reckoner Help"));
  m_window->setPlainText(ModelText(topic.text));
  m_window->show();
  m_window->raise();
  return true;
}

void HelpWindow::Close() {
  // Before the first topic there is no window to hide.
  if (m_window) m_window->hide();
}

}  // namespace desktop
