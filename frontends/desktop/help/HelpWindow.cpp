#include "frontends/desktop/help/HelpWindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QScrollBar>

#include "frontends/desktop/paint/PaintContext.h"

namespace desktop {
namespace {

// The document is laid out in characters, its lines wrapped short of this and its tables in
// columns of spaces: it is shown in a fixed-pitch font and never wrapped again.
constexpr int kDocumentColumns = 80;
constexpr int kShownLines = 30;

QFont DocumentFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

HelpWindow::HelpWindow() = default;

HelpWindow::~HelpWindow() = default;

bool HelpWindow::ShowTopic(HWND, const std::string&, const HelpTopic& topic) {
  if (!m_window) {
    m_window = std::make_unique<QPlainTextEdit>();
    m_window->setReadOnly(true);
    m_window->setFont(DocumentFont());
    m_window->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Wide enough for a whole line of the document beside the vertical scroll bar.
    QFontMetrics metrics(m_window->font());
    int margins = 2 * (m_window->frameWidth() + static_cast<int>(m_window->document()->documentMargin()));
    m_window->resize(metrics.horizontalAdvance(QString(kDocumentColumns, QLatin1Char('M'))) + margins +
                         m_window->verticalScrollBar()->sizeHint().width(),
                     metrics.lineSpacing() * kShownLines + margins);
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
