#pragma once

#include <optional>

#include "platform/core/ModalLoop.h"
#include "platform/core/WindowBehavior.h"

namespace platform {

// The behaviour of a dialog window: its own procedure first, then the dialog manager's defaults
// (the default button, which follows the focus among the push buttons, Close as Cancel, the focus
// for the dialog itself).
class DialogWindow final : public WindowBehavior {
 public:
  DialogWindow(DLGPROC procedure, int defaultId) : m_procedure(procedure), m_defaultId(defaultId) {}

  WindowKind Kind() const override { return WindowKind::Dialog; }
  LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The loop that runs the dialog modally, while one does.
  void SetLoop(ModalLoop* loop) { m_loop = loop; }
  // Ends the modal loop, or marks the end for the loop that has yet to start.
  void End(int result);
  std::optional<int> EndResult() const { return m_endResult; }

 private:
  DLGPROC m_procedure;
  int m_defaultId;
  ModalLoop* m_loop = nullptr;
  std::optional<int> m_endResult;
};

}  // namespace platform
