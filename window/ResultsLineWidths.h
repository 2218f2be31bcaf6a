#pragma once

#include <string>
#include <string_view>

#include "platform/framework/CDC.h"
#include "platform/framework/CWnd.h"

// Measures lines as the results list draws them, in its bold 8-point font on the dialog's device
// context, which is taken and looked up once for however many lines are measured.
class ResultsLineWidths {
 public:
  explicit ResultsLineWidths(CWnd& dialog);
  ResultsLineWidths(const ResultsLineWidths&) = delete;
  ResultsLineWidths& operator=(const ResultsLineWidths&) = delete;
  ~ResultsLineWidths();

  // The room `line` needs in device units, with one "0" more, which leaves a margin after the
  // longest line when the list is scrolled to its right end; 0 without a device context.
  int Width(std::string_view line);

 private:
  CWnd& m_dialog;
  CDC* m_context;
  CFont m_font;
  CFont* m_previous = nullptr;
  platform::TextExtents m_extents;
  std::string m_measured;
};
