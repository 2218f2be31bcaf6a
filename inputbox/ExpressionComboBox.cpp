/*
 * Turns keystrokes into word-wise editing and history browsing. PreTranslateKey sees a message
 * first and either uses the key up or lets it through, perhaps with another key code. Deletion
 * reuses the caret move, so both agree on where words start.
 */
#include "inputbox/ExpressionComboBox.h"

#include <algorithm>

#include "inputbox/NumberCharacters.h"
#include "platform/base/VirtualKeys.h"

namespace {

bool IsControlDown() { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }

struct EditSelection {
  int start;
  int end;
};

EditSelection SelectionOf(DWORD selection) { return {LOWORD(selection), HIWORD(selection)}; }

}  // namespace

BEGIN_MESSAGE_MAP(CExpressionComboBox, CComboBox)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

BOOL CExpressionComboBox::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!CComboBox::SubclassDlgItem(id, parent)) return FALSE;
  DragAcceptFiles(TRUE);
  return TRUE;
}

BOOL CExpressionComboBox::PreTranslateKey(MSG* message) {
  if (message->message != WM_KEYDOWN) return FALSE;
  UINT key = static_cast<UINT>(message->wParam);
  switch (key) {
    // The history has its newest expression first: with the list closed, Up must go back in time.
    case VK_DOWN:
    case VK_UP:
      // FALSE even after the swap: the box must still handle the rewritten message.
      if (!GetDroppedState()) message->wParam = key == VK_DOWN ? VK_UP : VK_DOWN;
      return FALSE;
    case VK_LEFT:
    case VK_RIGHT:
      if (!IsControlDown()) return FALSE;
      MoveByWord(key);
      return TRUE;
    case VK_DELETE:
    case VK_BACK:
      if (!IsControlDown()) return FALSE;
      DeleteWord(key);
      return TRUE;
    default:
      return FALSE;
  }
}

// Leftwards separators are skipped before the number, rightwards after it: in "12+34" the caret
// goes from 5 to 3, then 0, or from 0 to 3.
void CExpressionComboBox::MoveByWord(UINT key) {
  CString text;
  GetWindowText(text);
  int length = text.GetLength();
  EditSelection selection = SelectionOf(GetEditSel());
  int i = 0;
  if (key == VK_LEFT) {
    i = std::min(selection.start, length);
    while (i > 0 && !IsNumberCharacter(text[i - 1])) --i;
    while (i > 0 && IsNumberCharacter(text[i - 1])) --i;
  } else {
    i = std::min(selection.end, length);
    while (i < length && IsNumberCharacter(text[i])) ++i;
    while (i < length && !IsNumberCharacter(text[i])) ++i;
  }
  SetEditSel(i, i);
}

void CExpressionComboBox::DeleteWord(UINT key) {
  EditSelection selection = SelectionOf(GetEditSel());
  // With text selected nothing is deleted, though PreTranslateKey still uses the key up.
  if (selection.start != selection.end) return;
  int caret = selection.start;
  MoveByWord(key == VK_BACK ? VK_LEFT : VK_RIGHT);
  int moved = SelectionOf(GetEditSel()).start;
  // Puts the lower end first whichever way the caret went: Ctrl+Backspace at 5 in "12+34" selects
  // 3 to 5, leaving "12+".
  SetEditSel(std::min(caret, moved), std::max(caret, moved));
  Clear();
}
