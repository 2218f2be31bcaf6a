#pragma once

#include "platform/core/ModalLoop.h"

namespace platform {

// The modal loop of a dialog: the dialog manager handles the dialog's keys, and the loop ends
// when the dialog ends or its window goes.
class DialogLoop final : public ModalLoop {
 public:
  explicit DialogLoop(HWND dialog) : ModalLoop(MSGF_DIALOGBOX), m_dialog(dialog) {}

 protected:
  bool HandleModalMessage(MSG& message) override;
  bool CanContinue() const override;

 private:
  HWND m_dialog;
};

}  // namespace platform
