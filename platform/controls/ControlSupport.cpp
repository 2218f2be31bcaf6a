/*
 * Carries a control's news outward: codes to its parent as WM_COMMAND, and visible changes as a
 * repaint plus an announcement through WindowSystem. An EditWatch copies the field's text
 * revision, anchor, caret and first visible position when it is built, and its destructor compares
 * them, so it must exist before the message touches the field. Several edits within one message
 * thus come out as one TextChanged.
 */
#include "platform/controls/ControlSupport.h"

#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"

namespace platform {

void NotifyParent(const Window& control, WORD code) {
  SendMessage(control.Parent(), WM_COMMAND, MAKELONG(static_cast<WORD>(control.Id()), code),
              static_cast<LPARAM>(control.Handle()));
}

void ShowChange(const Window& control, Change change, int first, int last) {
  WindowSystem& system = WindowSystem::the();
  system.Invalidate(control.Handle());
  system.Announce({change, control.Handle(), first, last});
}

EditWatch::EditWatch(const Window& control, const EditField& edit)
    : m_control(control),
      m_edit(edit),
      m_textRevision(edit.TextRevision()),
      m_anchor(edit.Anchor()),
      m_caret(edit.Caret()),
      m_firstVisible(edit.FirstVisible()) {}

EditWatch::~EditWatch() {
  if (m_control.IsDestroying()) return;
  bool text = m_edit.TextRevision() != m_textRevision;
  bool caret = m_edit.Caret() != m_caret;
  bool selection = m_edit.Anchor() != m_anchor || caret;
  if (text) ShowChange(m_control, Change::TextChanged);
  if (caret) ShowChange(m_control, Change::CaretMoved);
  // A bare caret stepping from 3 to 4 announces CaretMoved alone. SelectionMoved needs a selection
  // now or one at the start, so giving up a selection is announced too.
  if (selection && (m_edit.HasSelection() || m_anchor != m_caret)) ShowChange(m_control, Change::SelectionMoved);
  if (m_edit.FirstVisible() != m_firstVisible) WindowSystem::the().Invalidate(m_control.Handle());
}

int TextWidth(const Window& control, std::string_view text) {
  return WindowSystem::the().Measurer().TextWidth(control.Font(), text);
}

int LineHeight(const Window& control) {
  int height = WindowSystem::the().Measurer().LineHeight(control.Font());
  return height > 0 ? height : 1;
}

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool IsControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool IsAltDown() { return GetKeyState(VK_MENU) < 0; }

}  // namespace platform
