/*
 * Moves values between a dialog's controls and its members, in the direction that
 * m_bSaveAndValidate gives. Each field's routine prepares its control first, so that a check that
 * follows can fail with the focus on that control.
 */
#include "platform/framework/CDataExchange.h"

#include <string>

#include "platform/dialog/DialogManager.h"
#include "platform/exceptions/CException.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWnd.h"
#include "platform/resources/FrameworkStrings.h"

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = ::GetDlgItem(m_pDlgWnd ? m_pDlgWnd->m_hWnd : 0, id);
  m_hWndLastControl = control;
  return control;
}

void CDataExchange::Fail() {
  if (m_hWndLastControl != 0) ::SetFocus(m_hWndLastControl);
  throw CUserException();
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  // The exchange runs again when the dialog saves, so an object that has its window is left alone.
  if (control.m_hWnd != 0) return;
  if (HWND window = exchange->PrepareCtrl(id)) control.SubclassWindow(window);
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
  HWND control = exchange->PrepareCtrl(id);
  if (!exchange->m_bSaveAndValidate) {
    ::SetWindowText(control, value);
    return;
  }
  int length = ::GetWindowTextLength(control);
  ::GetWindowText(control, value.GetBuffer(length), length + 1);
  value.ReleaseBuffer();
}

void DDX_CBString(CDataExchange* exchange, int id, CString& value) { DDX_Text(exchange, id, value); }

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maximum) {
  // Must follow its own field's DDX call, or Fail would focus another control. A length equal to
  // the maximum passes.
  if (!exchange->m_bSaveAndValidate || value.GetLength() <= maximum) return;
  CString message;
  AfxFormatString1(message, resources::IDS_MAX_CHARS, std::to_string(maximum).c_str());
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  exchange->Fail();
}
