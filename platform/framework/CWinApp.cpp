/*
 * Registers the application object and carries it through the program's run. The constructor puts
 * the object into the framework's state, where AfxGetApp finds it, so it must exist before the
 * start-up. AfxWinInit then takes the names from the executable's path and installs the message
 * filter and the notice shower; AfxWinMainAs runs InitInstance and ExitInstance and removes both
 * hooks.
 */
#include "platform/framework/CWinApp.h"

#include "platform/executable/ApplicationNames.h"
#include "platform/core/MessageFilter.h"
#include "platform/core/Notices.h"
#include "platform/core/WindowSystem.h"
#include "platform/framework/AfxState.h"
#include "platform/framework/CDialog.h"
#include "platform/gdi/Pictures.h"
#include "platform/messagebox/MessageBox.h"

namespace {
// As long a value as the settings file gives back.
constexpr int kProfileStringSize = 260;
}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_appName(appName ? appName : "") {
  // The public pointer looks into the private string, so it must be set again whenever that string
  // changes. Null marks a name still to be taken from the executable.
  m_pszAppName = appName ? m_appName.c_str() : nullptr;
  platform::Framework().application = this;
}

CWinApp::~CWinApp() {
  // An object that is not the registered one must leave the state and hooks of the other alone.
  if (platform::Framework().application != this) return;
  platform::Framework().application = nullptr;
  // The hook that AfxWinInit installs holds a bare pointer to this object, so it must not outlive
  // it.
  platform::SetMessageFilterHook(nullptr);
  platform::SetNoticeShower(nullptr);
}

void CWinApp::TakeNamesFrom(const std::string& executablePath) {
  ApplicationNames names = NamesFromExecutable(executablePath);
  if (!m_pszAppName) {
    m_appName = names.appName;
    m_pszAppName = m_appName.c_str();
  }
  m_helpFilePath = names.helpFilePath;
  m_pszHelpFilePath = m_helpFilePath.c_str();
  m_profileName = names.profileName;
  m_pszProfileName = m_profileName.c_str();
}

BOOL CWinApp::ProcessMessageFilter(int, LPMSG) { return FALSE; }

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  platform::WindowSystem::the().Colors() = {background, text};
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(id); }

int CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) const {
  return ::GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) const {
  return ::WritePrivateProfileInt(section, entry, value, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const {
  CString value;
  ::GetPrivateProfileString(section, entry, defaultValue, value.GetBuffer(kProfileStringSize), kProfileStringSize,
                            m_pszProfileName);
  // Cuts the value at its terminator; otherwise it would keep all 260 bytes of the buffer.
  value.ReleaseBuffer();
  return value;
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) const {
  return ::WritePrivateProfileString(section, entry, value, m_pszProfileName);
}

void CWinApp::OnHelp() {
  CWnd* active = CWnd::FromHandle(::GetActiveWindow());
  auto* dialog = dynamic_cast<CDialog*>(active);
  CWnd* window = active ? active : m_pMainWnd;
  if (!window) return;
  // For a dialog with resource id 100 the topic is 0x20000 + 100, which is 0x20064.
  window->WinHelp(HID_BASE_RESOURCE + (dialog ? dialog->m_nIDHelp : 0));
}

CWinApp* AfxGetApp() { return platform::Framework().application; }

BOOL AfxWinInit(const char* executablePath) {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  app->TakeNamesFrom(executablePath ? executablePath : "");
  platform::SetMessageFilterHook([app](int code, MSG* message) { return app->ProcessMessageFilter(code, message); });
  platform::SetNoticeShower([](HWND owner, const std::string& text) {
    MessageBox(owner, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  });
  return TRUE;
}

int AfxWinMain(int argc, char* argv[]) { return AfxWinMainAs(ExecutablePath(argc > 0 ? argv[0] : nullptr).c_str()); }

int AfxWinMainAs(const char* executablePath) {
  if (!AfxWinInit(executablePath)) return -1;
  CWinApp* app = AfxGetApp();
  app->InitInstance();
  int code = app->ExitInstance();
  platform::SetMessageFilterHook(nullptr);
  platform::SetNoticeShower(nullptr);
  return code;
}
