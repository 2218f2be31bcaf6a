#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "platform/help/WinHelp.h"

namespace desktop {

// The help viewer of the desktop: a window of its own that shows one topic's text, read-only,
// beside the calculator. It is the front end's window, not the model's: it scrolls and selects
// text the desktop's way, and HELP_QUIT closes it.
class HelpWindow final : public HelpViewer {
 public:
  HelpWindow();
  ~HelpWindow() override;

  bool ShowTopic(HWND owner, const std::string& documentPath, const HelpTopic& topic) override;
  void Close() override;

 private:
  std::unique_ptr<QPlainTextEdit> m_window;
};

}  // namespace desktop
