#include "platform/framework/AfxMessageBox.h"

#include "platform/core/WindowApi.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"

int AfxMessageBox(LPCSTR text, UINT type) {
  // The box belongs to the window in use, which is the innermost modal one; the main window
  // stands in when none is active.
  HWND owner = ::GetActiveWindow();
  CWinApp* app = AfxGetApp();
  if (owner == 0 && app && app->m_pMainWnd) owner = app->m_pMainWnd->m_hWnd;
  return ::MessageBox(owner, text, app ? app->m_pszAppName : nullptr, type);
}

int AfxMessageBox(UINT idPrompt, UINT type) {
  CString text;
  text.LoadString(idPrompt);
  return AfxMessageBox(text, type);
}
