#include "app/ReckonerApp.h"

#include "app/AboutDlg.h"
#include "inputbox/NumberCharacters.h"
#include "platform/profile/Profile.h"
#include "resources/ProgramResources.h"
#include "window/ReckonerDlg.h"

CReckonerApp theApp;

BEGIN_MESSAGE_MAP(CReckonerApp, CWinApp)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// The program's resources are part of it, as an executable's are: they are there before anything
// of the window system is asked for them.
CReckonerApp::CReckonerApp() : m_chDecimalSeparator('.'), m_hWndMainDlg(0), m_hWndAboutDlg(0), m_nExitCode(0) {
  platform::RegisterResources(resources::ProgramResources());
}

BOOL CReckonerApp::InitInstance() {
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));

  // Room for one character: only a separator of exactly one character counts.
  char separator[2] = "";
  ::GetProfileString("Intl", "sDecimal", ".", separator, sizeof separator);
  m_chDecimalSeparator = separator[0] == ',' ? ',' : '.';

  m_nExitCode = 0;
  CReckonerDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;
}

int CReckonerApp::ExitInstance() {
  int code = CWinApp::ExitInstance();
  return code != 0 ? code : m_nExitCode;
}

BOOL CReckonerApp::ProcessMessageFilter(int code, LPMSG message) {
  BOOL result = FALSE;
  if (m_hWndMainDlg && (message->hwnd == m_hWndMainDlg || ::IsChild(m_hWndMainDlg, message->hwnd)))
    result = static_cast<CReckonerDlg*>(m_pMainWnd)->PreTranslateKey(message);
  if (m_hWndAboutDlg && (message->hwnd == m_hWndAboutDlg || ::IsChild(m_hWndAboutDlg, message->hwnd))) {
    if (auto* about = dynamic_cast<CAboutDlg*>(CWnd::FromHandlePermanent(m_hWndAboutDlg)))
      result |= about->PreTranslateKey(message);
  }
  return CWinApp::ProcessMessageFilter(code, message) | result;
}

BOOL CReckonerApp::IsNumberChar(char character) { return IsNumberCharacter(character) ? TRUE : FALSE; }
