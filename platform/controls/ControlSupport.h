#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/EditField.h"
#include "platform/core/Changes.h"
#include "platform/core/Window.h"

namespace platform {

// Tells the control's parent of something that happened, as WM_COMMAND with the control's id.
void NotifyParent(const Window& control, WORD code);

// The one road of a change that the control shows: it is marked for repainting and the change is
// announced to the front ends.
void ShowChange(const Window& control, Change change, int first = -1, int last = -1);

// Watches an edit field while the control handles one message, and shows what the message
// changed of its text, caret and selection when it is done.
class EditWatch {
 public:
  EditWatch(const Window& control, const EditField& edit);
  ~EditWatch();
  EditWatch(const EditWatch&) = delete;
  EditWatch& operator=(const EditWatch&) = delete;

 private:
  const Window& m_control;
  const EditField& m_edit;
  std::uint64_t m_textRevision;
  std::size_t m_anchor;
  std::size_t m_caret;
  std::size_t m_firstVisible;
};

// Measured in the control's own font.
int TextWidth(const Window& control, std::string_view text);
int LineHeight(const Window& control);

bool IsShiftDown();
bool IsControlDown();
bool IsAltDown();

}  // namespace platform
