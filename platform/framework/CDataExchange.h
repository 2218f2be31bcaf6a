#pragma once

#include "platform/base/Handles.h"
#include "platform/framework/CString.h"

class CWnd;

// One run of a dialog's data exchange: loading the controls from the members, or saving the
// controls into the members and checking them.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control `id`, remembered as the one that a failed check gives the focus to.
  HWND PrepareCtrl(int id);
  // Gives the focus to the last prepared control and ends the exchange (CUserException).
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl = 0;
};

// Attaches `control` to the dialog's control `id` when it has no window yet.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// The window text of an edit field or of a combo box's edit field.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
// When saving, a value longer than `maximum` characters is refused with "Please enter no more
// than %1 characters." and the exchange fails.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maximum);
