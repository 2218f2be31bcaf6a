/*
 * Measures results lines in the bold font selected here. The constructor borrows the dialog's
 * device context for the object's lifetime, and the destructor puts the old font back before
 * deleting its own. Without a context, each width is 0.
 */
#include "window/ResultsLineWidths.h"

#include <cstring>

#include "platform/gdi/MulDiv.h"

ResultsLineWidths::ResultsLineWidths(CWnd& dialog) : m_dialog(dialog), m_context(dialog.GetDC()) {
  if (m_context == nullptr) return;
  m_context->SetMapMode(MM_TEXT);
  LOGFONT description{};
  // Negative asks for character height: 8 points at 96 dots per inch give -11.
  description.lfHeight = -MulDiv(8, m_context->GetDeviceCaps(LOGPIXELSY), 72);
  description.lfWeight = 700;
  std::strcpy(description.lfFaceName, "MS Sans Serif");
  m_font.CreateFontIndirect(&description);
  m_previous = m_context->SelectObject(&m_font);
  m_extents = platform::TextExtents(m_context->GetSafeHdc());
}

ResultsLineWidths::~ResultsLineWidths() {
  if (m_context == nullptr) return;
  m_context->SelectObject(m_previous);
  m_font.DeleteObject();
  m_dialog.ReleaseDC(m_context);
}

int ResultsLineWidths::Width(std::string_view line) {
  if (m_context == nullptr) return 0;
  m_measured.assign(line);
  m_measured.push_back('0');
  // In MM_TEXT, set above, a logical unit is a device unit.
  return m_extents.Width(m_measured);
}
