/*
 * Runs the calculator's main dialog from start to close. Starting attaches the controls, restores
 * the settings and kept results, then moves the window to its stored place; closing goes through
 * OnCancel, which writes both back while the controls still exist. Keys pass through
 * PreTranslateKey before normal dispatch, and it shares two flags with the handlers: whether the
 * expression box has the focus, and whether Esc was pressed, which makes OnCancel ask first.
 */
#include "window/ReckonerDlg.h"

#include "app/AboutDlg.h"
#include "app/ReckonerApp.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowSystem.h"
#include "platform//core/Accelerators.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDataExchange.h"
#include "platform/menus/SystemMenu.h"
#include "window/WindowPlacement.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kCaption = "Reckoner";
// Equal to kLongestKeptExpression: SaveKeptResults gives up with LineTooLong on a longer
// expression.
constexpr int kLongestExpression = 255;

// PlaceWindow and SaveSettings both take their keys from here, so a position is read back under
// the keys it was written with as long as the screen's unit is the same.
PositionKeys PositionKeysOfScreen() { return PositionKeysFor(platform::WindowSystem::the().Metrics().unit); }

}  // namespace

// A message without an entry here goes on to CDialog's map.
BEGIN_MESSAGE_MAP(CReckonerDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDC_CALCULATE, OnCalculate)
  ON_LBN_DBLCLK(IDC_RESULTS, OnDblclkResults)
  ON_CBN_SELENDCANCEL(IDC_EXPRESSION, OnSelendcancelExpression)
  ON_CBN_SETFOCUS(IDC_EXPRESSION, OnSetfocusExpression)
  ON_CBN_KILLFOCUS(IDC_EXPRESSION, OnKillfocusExpression)
  ON_COMMAND(ID_INSERT_LINE1, OnInsertLine1)
  ON_COMMAND(ID_INSERT_LINE2, OnInsertLine2)
  ON_COMMAND(ID_INSERT_LINE3, OnInsertLine3)
  ON_COMMAND(ID_INSERT_LINE4, OnInsertLine4)
  ON_COMMAND(ID_INSERT_LINE5, OnInsertLine5)
  ON_COMMAND(ID_INSERT_LINE6, OnInsertLine6)
  ON_COMMAND(ID_INSERT_LINE7, OnInsertLine7)
  ON_COMMAND(ID_INSERT_LINE8, OnInsertLine8)
  ON_COMMAND(ID_MATCH_BRACKET, OnMatchBracket)
  ON_COMMAND(ID_NEXT_OUTPUT, OnNextOutput)
  ON_COMMAND(ID_NEXT_GONIOMETRIC, OnNextGoniometric)
  ON_COMMAND(ID_RESULTS_COPY, OnCopy)
  ON_COMMAND(ID_RESULTS_COPY_RESULTS, OnCopyResults)
  ON_COMMAND(ID_RESULTS_SELECT_ALL, OnSelectAll)
  ON_COMMAND(ID_RESULTS_EMPTY, OnEmpty)
  ON_COMMAND(ID_RESULTS_ADDITION, OnAddition)
  ON_COMMAND(ID_RESULTS_MULTIPLICATION, OnMultiplication)
  ON_MESSAGE(WM_TELL_KEPT_RESULTS_REFUSED, OnTellKeptResultsRefused)
  ON_MESSAGE(WM_CALCULATE_LINES, OnCalculateLines)
END_MESSAGE_MAP()

CReckonerDlg::CReckonerDlg(CWnd* parent)
    : CDialog(IDD_CALCULATOR, parent),
      m_hIcon(theApp.LoadIcon(IDI_CALCULATOR)),
      m_hAccel(::LoadAccelerators(IDR_CALCULATOR_KEYS)),
      m_bEscapePressed(FALSE),
      m_dwSavedEditSel(0),
      m_bExpressionHasFocus(FALSE),
      m_keepResults(*this, m_lbResults, m_cbExpression) {}

void CReckonerDlg::DoDataExchange(CDataExchange* exchange) {
  DDX_Control(exchange, IDC_GONIOMETRIC, m_cbGoniometric);
  DDX_Control(exchange, IDC_OUTPUT, m_cbOutput);
  DDX_CBString(exchange, IDC_EXPRESSION, m_strExpression);
  // Must directly follow the exchange of m_strExpression, since the check applies to the control
  // exchanged last.
  DDV_MaxChars(exchange, m_strExpression, kLongestExpression);
}

BOOL CReckonerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both controls must be attached before Restore below, which fills them through the references
  // m_keepResults holds.
  m_cbExpression.SubclassDlgItem(IDC_EXPRESSION, this);
  m_lbResults.SubclassDlgItem(IDC_RESULTS, this);

  CString about;
  about.LoadString(IDS_ABOUT_MENU);
  // FALSE gives this window's own copy of the menu to change; TRUE would put the standard menu
  // back.
  HMENU systemMenu = ::GetSystemMenu(m_hWnd, FALSE);
  if (!about.IsEmpty()) {
    ::AppendMenu(systemMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
  }

  RestoreSettings();
  m_keepResults.AddMenuItem(systemMenu);
  m_keepResults.Restore();
  PlaceWindow();
  theApp.m_hWndMainDlg = m_hWnd;
  return TRUE;
}

void CReckonerDlg::RestoreSettings() {
  int output = theApp.GetProfileInt(kSettings, "Output", 0);
  // The stored index may not fit the list: with three entries 0 to 2 are taken, while 3, or the -1
  // that GetCurSel gives without a selection, becomes 0.
  if (output < 0 || output >= m_cbOutput.GetCount()) output = 0;
  m_cbOutput.SetCurSel(output);
  int goniometric = theApp.GetProfileInt(kSettings, "Goniometric", 0);
  if (goniometric < 0 || goniometric >= m_cbGoniometric.GetCount()) goniometric = 0;
  m_cbGoniometric.SetCurSel(goniometric);
}

void CReckonerDlg::PlaceWindow() {
  CRect window;
  GetWindowRect(&window);
  PositionKeys keys = PositionKeysOfScreen();
  POINT stored{theApp.GetProfileInt(kSettings, keys.x, kPositionNotStored),
               theApp.GetProfileInt(kSettings, keys.y, kPositionNotStored)};
  // Only the position is stored; the size stays the one the dialog has now.
  POINT place = PlaceOnScreen(stored, {window.Width(), window.Height()},
                              {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
  MoveWindow(place.x, place.y, window.Width(), window.Height(), TRUE);
}

void CReckonerDlg::SaveSettings() {
  theApp.WriteProfileInt(kSettings, "Output", m_cbOutput.GetCurSel());
  theApp.WriteProfileInt(kSettings, "Goniometric", m_cbGoniometric.GetCurSel());
  CRect window;
  GetWindowRect(&window);
  PositionKeys keys = PositionKeysOfScreen();
  theApp.WriteProfileInt(kSettings, keys.x, window.left);
  theApp.WriteProfileInt(kSettings, keys.y, window.top);
}

void CReckonerDlg::OnSysCommand(UINT id, LPARAM lParam) {
  // The system uses the low four bits of a command itself, so they are masked off before
  // comparing: 0xF012 becomes 0xF010.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
    return;
  }
  if ((id & 0xFFF0) == IDM_KEEP_RESULTS) {
    m_keepResults.Toggle();
    return;
  }
  CDialog::OnSysCommand(id, lParam);
}

void CReckonerDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC context(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(context.GetSafeHdc()), 0);
  int iconWidth = ::GetSystemMetrics(SM_CXICON);
  int iconHeight = ::GetSystemMetrics(SM_CYICON);
  CRect client;
  GetClientRect(&client);
  // Centres the icon, rounding an odd gap up: a 32-pixel icon in a client 37 wide starts at (37 -
  // 32 + 1) / 2 = 3.
  context.DrawIcon((client.Width() - iconWidth + 1) / 2, (client.Height() - iconHeight + 1) / 2, m_hIcon);
}

HCURSOR CReckonerDlg::OnQueryDragIcon() { return m_hIcon; }

LRESULT CReckonerDlg::OnTellKeptResultsRefused(WPARAM, LPARAM) {
  m_keepResults.TellRefused();
  return 0;
}

void CReckonerDlg::OnDestroy() {
  WinHelp(0, HELP_QUIT);
  CDialog::OnDestroy();
}

void CReckonerDlg::PostNcDestroy() {
  CDialog::PostNcDestroy();
  // Takes back what OnInitDialog set, so that the application keeps no handle to a destroyed
  // window.
  theApp.m_hWndMainDlg = 0;
}

void CReckonerDlg::OnCancel() {
  if (m_bEscapePressed) {
    // Cleared before asking, so that after a refused quit the close button doesn't bring up the
    // question again.
    m_bEscapePressed = FALSE;
    if (ShowMessage(IDS_QUIT_PROMPT, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) return;
  }
  SaveSettings();
  m_keepResults.Save();
  CDialog::OnCancel();
}

// TRUE means the key is used up. The focused expression box comes first, then the accelerators; a
// key either of them takes never reaches the Ctrl and Esc handling below.
BOOL CReckonerDlg::PreTranslateKey(MSG* message) {
  if (m_bExpressionHasFocus && m_cbExpression.PreTranslateKey(message)) return TRUE;
  if (message->message == WM_KEYDOWN) {
    if (::TranslateAccelerator(m_hWnd, m_hAccel, message)) return TRUE;
    if (message->wParam == VK_CONTROL) {
      ShowLineNumbers();
      return FALSE;
    }
    // Only noted here; the key travels on, and OnCancel reads the flag.
    if (message->wParam == VK_ESCAPE) m_bEscapePressed = TRUE;
    return FALSE;
  }
  if (message->message == WM_KEYUP && (message->wParam == VK_CONTROL || message->wParam == VK_MENU))
    GetDlgItem(IDC_LINE_NUMBERS)->ShowWindow(SW_HIDE);
  return FALSE;
}

// Start in the low word, end in the high one: a selection from 2 to 5 is 0x00050002.
void CReckonerDlg::OnSelendcancelExpression() { m_dwSavedEditSel = m_cbExpression.GetEditSel(); }
void CReckonerDlg::OnSetfocusExpression() { m_bExpressionHasFocus = TRUE; }
void CReckonerDlg::OnKillfocusExpression() { m_bExpressionHasFocus = FALSE; }

UINT CReckonerDlg::ShowMessage(UINT id, UINT type) {
  CString text;
  text.LoadString(id);
  return static_cast<UINT>(MessageBox(text, kCaption, type));
}
