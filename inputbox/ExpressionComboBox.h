#pragma once

#include <string>

#include "platform/framework/CComboBox.h"

// The calculator's expression box: an editable drop-down combo box with keys of its own, word
// moves and deletions by runs of number characters and the history's Up and Down swapped while the
// list is closed, and a drop target whose files are calculated line by line.
class CExpressionComboBox : public CComboBox {
 public:
  CExpressionComboBox() = default;
  ~CExpressionComboBox() override = default;

  WNDPROC* GetSuperWndProcAddr() override { return &m_pfnSuper; }
  // Attached to the dialog's combo box, the box takes dropped files from then on.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  // Looks at a key before the box does. TRUE when the key was the box's own and is used up; the
  // message may have been rewritten in place otherwise.
  virtual BOOL PreTranslateKey(MSG* message);

  // VK_LEFT or VK_RIGHT: the caret to the start of the word before it, or of the next word.
  void MoveByWord(UINT key);
  // VK_BACK or VK_DELETE: deletes back to the start of the previous word, or on to the next one.
  void DeleteWord(UINT key);

  // Each line of the file into the box and calculated, as if typed. FALSE when a line could not be
  // taken into the results list, or the user stopped the drop: either ends the whole drop.
  BOOL CalculateFile(const std::string& path);

 protected:
  void OnDropFiles(HDROP drop);

  DECLARE_MESSAGE_MAP()

 private:
  WNDPROC m_pfnSuper = nullptr;
};
