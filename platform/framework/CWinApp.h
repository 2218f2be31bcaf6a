#pragma once

#include <string>

#include "platform/framework/CCmdTarget.h"
#include "platform/gdi/Canvas.h"

class CWnd;

// The framework's command id of help.
inline constexpr UINT ID_HELP = 0xE145;

// The application object. There is one; constructing it installs the message-filter hook, which
// hands every message of every modal loop to ProcessMessageFilter.
class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // TRUE consumes the message. The message may be rewritten in place; the loop goes on with it.
  virtual BOOL ProcessMessageFilter(int code, LPMSG message);

  // The colours of every dialog and message box of the application.
  void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
  HICON LoadIcon(UINT id) const;

  CWnd* m_pMainWnd = nullptr;
  LPCSTR m_pszAppName;

 private:
  std::string m_appName;
};

// The application object, or nullptr before it is constructed.
CWinApp* AfxGetApp();
