/*
 * Runs a template's dialog modally and ties it to its object. DoModal sends the object along as
 * the creation parameter; at WM_INITDIALOG the procedure subclasses the window, so that later
 * messages reach the object, and OnInitDialog prepares the controls. OK saves the data before it
 * ends the dialog, Cancel ends it without saving.
 */
#include "platform/framework/CDialog.h"

#include "platform/dialog/DialogManager.h"
#include "platform/framework/AfxExceptionReport.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/ResourceRegistry.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_pParentWnd(parent), m_lpDialogTemplate(platform::FindDialogTemplate(templateId)) {}

CDialog::CDialog(const resources::DialogTemplate& dialogTemplate, CWnd* parent)
    : m_nIDHelp(0), m_pParentWnd(parent), m_lpDialogTemplate(&dialogTemplate) {}

HWND CDialog::OwnerWindow() const {
  if (m_pParentWnd) return m_pParentWnd->m_hWnd;
  CWinApp* app = AfxGetApp();
  // A dialog that is itself the main window must not become its own owner.
  return app && app->m_pMainWnd && app->m_pMainWnd != this ? app->m_pMainWnd->m_hWnd : 0;
}

int CDialog::DoModal() {
  if (!m_lpDialogTemplate) return -1;
  return ::DialogBoxIndirectParam(*m_lpDialogTemplate, OwnerWindow(), DialogProcedure, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::DialogProcedure(HWND window, UINT message, WPARAM, LPARAM lParam) {
  // The object takes the dialog's messages from WM_INITDIALOG on, through its message map.
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = reinterpret_cast<CDialog*>(lParam);
  dialog->SubclassWindow(window);
  try {
    // Exceptions stop here instead of passing through the dialog manager; the dialog then ends
    // with -1.
    return dialog->OnInitDialog();
  } catch (...) {
    AfxReportException(message, lParam);
    ::EndDialog(window, -1);
    return FALSE;
  }
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  // Filled before the exchange, so that values are loaded into lists that already have their
  // items.
  FillListsFromTemplate();
  UpdateData(FALSE);
  if (CWnd* help = GetDlgItem(static_cast<int>(ID_HELP)))
    help->ShowWindow(OnCmdMsg(ID_HELP, CN_COMMAND, CommandUse::Probe) ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CDialog::FillListsFromTemplate() {
  for (const resources::ControlTemplate& control : m_lpDialogTemplate->controls) {
    UINT add = control.controlClass == resources::ControlClass::ComboBox ? CB_ADDSTRING
               : control.controlClass == resources::ControlClass::ListBox ? LB_ADDSTRING
                                                                          : 0;
    if (add == 0) continue;
    for (const char* item : control.items) SendDlgItemMessage(control.id, add, 0, reinterpret_cast<LPARAM>(item));
  }
}

BOOL CDialog::OnCmdMsg(UINT id, UINT code, CommandUse use) {
  if (CWnd::OnCmdMsg(id, code, use)) return TRUE;
  // IDOK, which is 1, stops here, so the owner never takes this dialog's OK for its own.
  if (code != CN_COMMAND || id < 0x8000 || id > 0xEFFF) return FALSE;
  HWND owner = m_hWnd != 0 ? ::GetWindow(m_hWnd, GW_OWNER) : OwnerWindow();
  // The qualified call skips the owner's override, so an owning dialog does not pass the command
  // on to its own owner.
  if (CWnd* ownerObject = FromHandlePermanent(owner); ownerObject && ownerObject->CCmdTarget::OnCmdMsg(id, code, use))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, use);
}

void CDialog::OnOK() {
  // A failed check leaves the dialog open for the user to correct the field.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
