#include "app/AboutDlg.h"

#include "app/ReckonerApp.h"

namespace {

// Short enough for the label, 155 dialog units wide.
constexpr const char* kCopyright = "Copyright (c) 2026 Reckoner authors";

// The progress through Z, A, Z after one key. A repeated letter keeps its place, so Z Z A Z and
// Z A A Z count; any other key starts again.
int NextKeyState(int state, UINT key) {
  if (key == 'Z') return state >= 2 ? 3 : 1;
  if (key == 'A') return state == 0 ? 0 : state == 3 ? 3 : 2;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_nKeyState(0) {}

void CAboutDlg::DoDataExchange(CDataExchange*) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetDlgItemText(IDC_COPYRIGHT, kCopyright);
  m_btnPicture.AutoLoad(IDC_PICTURE, this);
  theApp.m_hWndAboutDlg = m_hWnd;
  return TRUE;
}

BOOL CAboutDlg::PreTranslateKey(MSG* message) {
  if (message->message == WM_KEYDOWN) m_nKeyState = NextKeyState(m_nKeyState, static_cast<UINT>(message->wParam));
  if (m_nKeyState == 3) GetDlgItem(IDC_PICTURE)->ShowWindow(SW_SHOW);
  return FALSE;
}

void CAboutDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  theApp.m_hWndAboutDlg = 0;
}
