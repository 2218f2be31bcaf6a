/*
 * Builds the button and modifier flags of a mouse message from the keys recorded as down; Alt adds
 * no flag.
 */
#include "platform/input/KeyboardState.h"

#include "platform/base/Messages.h"
#include "platform/base/VirtualKeys.h"

namespace platform {

WORD KeyboardState::MouseFlags() const {
  WORD flags = 0;
  if (IsDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

}  // namespace platform
