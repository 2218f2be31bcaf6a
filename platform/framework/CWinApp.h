#pragma once

#include <string>

#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"
#include "platform/gdi/Canvas.h"
#include "platform/profile/Profile.h"

class CWnd;

// A dialog's help context is this plus its resource id.
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;

// The application object. There is one; the program's start-up (AfxWinMain) takes its names from
// the executable, installs the message-filter hook, which hands every message of every modal loop
// to ProcessMessageFilter, and runs InitInstance and ExitInstance.
class CWinApp : public CCmdTarget {
 public:
  // Without a name the application is named after the executable's file title at start-up.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // The whole program runs here; FALSE ends it.
  virtual BOOL InitInstance() { return TRUE; }
  // The program's exit code.
  virtual int ExitInstance() { return 0; }
  // TRUE consumes the message. The message may be rewritten in place; the loop goes on with it.
  virtual BOOL ProcessMessageFilter(int code, LPMSG message);

  // The colours of every dialog and message box of the application.
  void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
  HICON LoadIcon(UINT id) const;

  // The settings file, m_pszProfileName in the settings directory. Strings are read into 260
  // bytes; integers are written as signed decimal text. A write that cannot be done returns FALSE.
  // The system profile is ::GetProfileString.
  int GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const;
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value) const;
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr) const;
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) const;

  // The handler of ID_HELP for an application's message map: the help file at the topic of the
  // active dialog, HID_BASE_RESOURCE plus its resource id (the base alone for a window that is no
  // dialog), through CWnd::WinHelp, which tells the user when the help cannot be shown.
  void OnHelp();

  CWnd* m_pMainWnd = nullptr;
  LPCSTR m_pszAppName;
  // The executable's path with ".HLP" for its extension.
  LPCSTR m_pszHelpFilePath = nullptr;
  // The title plus ".INI", without a directory.
  LPCSTR m_pszProfileName = nullptr;

 private:
  friend BOOL AfxWinInit(const char* executablePath);
  void TakeNamesFrom(const std::string& executablePath);

  std::string m_appName;
  std::string m_helpFilePath;
  std::string m_profileName;
};

// The application object, or nullptr before it is constructed.
CWinApp* AfxGetApp();

// The framework's start-up: the names that the application object was not given come from the
// executable at `executablePath`, and the message-filter hook is installed. FALSE, and nothing
// done, without an application object.
BOOL AfxWinInit(const char* executablePath);

// The program's entry, for a front end's main(): start-up from the running executable (argv[0]
// when it cannot be found), then InitInstance and ExitInstance; returns ExitInstance's code, or -1
// when the start-up fails, in which case InitInstance is never called. The program runs inside
// InitInstance, in the modal loops of its dialogs; there is no message loop of the application's
// own to enter afterwards, so it ends through ExitInstance whatever InitInstance returns. The
// hook is removed before the function returns.
int AfxWinMain(int argc, char* argv[]);
// The same for a program whose names are those of the executable at `executablePath`, where that
// is not the running one (a front end run by a launcher in its place).
int AfxWinMainAs(const char* executablePath);
