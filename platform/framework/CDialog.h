#pragma once

#include "platform/framework/CWnd.h"
#include "platform/resources/DialogTemplate.h"

// A dialog from a template, run modally by DoModal until EndDialog. Its commands that it does not
// handle itself, from 0x8000 to 0xEFFF, go on to its owner and then to the application.
class CDialog : public CWnd {
 public:
  // A null parent means the application's main window.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  // Ours: a template that is not among the resources.
  explicit CDialog(const resources::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);

  // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could not be made or the
  // input ended before it did.
  virtual int DoModal();
  void EndDialog(int result);

  // Fills the lists that the template gives items, loads the controls through DoDataExchange,
  // and shows the Help button (ID_HELP) only when a handler takes ID_HELP. TRUE puts the focus
  // on the first control with a tab stop.
  virtual BOOL OnInitDialog();

  BOOL OnCmdMsg(UINT id, UINT code, CommandUse use = CommandUse::Execute) override;

  // The template's resource id, 0 for a template given directly.
  UINT m_nIDHelp;

 protected:
  virtual void OnOK();
  virtual void OnCancel();

  CWnd* m_pParentWnd;
  const resources::DialogTemplate* m_lpDialogTemplate;

  DECLARE_MESSAGE_MAP()

 private:
  static BOOL DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND OwnerWindow() const;
  void FillListsFromTemplate();
};
