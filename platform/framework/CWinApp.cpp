#include "platform/framework/CWinApp.h"

#include "platform/core/MessageFilter.h"
#include "platform/core/WindowSystem.h"
#include "platform/framework/AfxState.h"
#include "platform/gdi/Pictures.h"

CWinApp::CWinApp(LPCSTR appName) : m_appName(appName ? appName : "") {
  m_pszAppName = m_appName.c_str();
  platform::Framework().application = this;
  platform::SetMessageFilterHook([this](int code, MSG* message) { return ProcessMessageFilter(code, message); });
}

CWinApp::~CWinApp() {
  if (platform::Framework().application != this) return;
  platform::Framework().application = nullptr;
  platform::SetMessageFilterHook(nullptr);
}

BOOL CWinApp::ProcessMessageFilter(int, LPMSG) { return FALSE; }

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  platform::WindowSystem::the().Colors() = {background, text};
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(id); }

CWinApp* AfxGetApp() { return platform::Framework().application; }
