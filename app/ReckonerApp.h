#pragma once

#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageMap.h"

// The application object. The whole program runs in InitInstance, in the modal loop of the
// calculator window; the message filter hands that window's messages, and the About box's, to
// their key handlers before the dialog manager sees them.
class CReckonerApp : public CWinApp {
 public:
  CReckonerApp();
  ~CReckonerApp() override = default;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL ProcessMessageFilter(int code, LPMSG message) override;

  // Digits, both decimal points, "$", "#" and the hexadecimal digits: what a number is typed with.
  static BOOL IsNumberChar(char character);

  char m_chDecimalSeparator;
  HWND m_hWndMainDlg;
  HWND m_hWndAboutDlg;
  // The program's exit status: 1 when what it was to keep could not be kept at a close nobody
  // waited for, so that whoever ended it learns so.
  int m_nExitCode;

  DECLARE_MESSAGE_MAP()
};

extern CReckonerApp theApp;
