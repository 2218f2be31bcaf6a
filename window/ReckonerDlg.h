#pragma once

#include "inputbox/ExpressionComboBox.h"
#include "platform/core/Accelerators.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CString.h"
#include "window/ResultListBox.h"

// Resource and command ids of the calculator window.
inline constexpr UINT IDD_CALCULATOR = 500;
inline constexpr UINT IDC_CALCULATE = 1001;
inline constexpr UINT IDC_RESULTS = 1002;
inline constexpr UINT IDC_OUTPUT = 1006;
inline constexpr UINT IDC_GONIOMETRIC = 1007;
inline constexpr UINT IDC_EXPRESSION = 1008;
inline constexpr UINT IDC_LINE_NUMBERS = 1023;
inline constexpr UINT IDR_RESULTS_MENU = 200;
inline constexpr UINT IDI_CALCULATOR = 201;
inline constexpr UINT IDR_CALCULATOR_KEYS = 202;
inline constexpr UINT IDM_ABOUTBOX = 0x0010;
inline constexpr UINT ID_INSERT_LINE1 = 32768;
inline constexpr UINT ID_INSERT_LINE8 = 32775;
inline constexpr UINT ID_MATCH_BRACKET = 32776;
inline constexpr UINT ID_RESULTS_COPY = 32777;
inline constexpr UINT ID_RESULTS_COPY_RESULTS = 32778;
inline constexpr UINT ID_RESULTS_EMPTY = 32779;
inline constexpr UINT ID_RESULTS_ADDITION = 32780;
inline constexpr UINT ID_RESULTS_MULTIPLICATION = 32781;
inline constexpr UINT ID_NEXT_OUTPUT = 32782;
inline constexpr UINT ID_NEXT_GONIOMETRIC = 32783;
inline constexpr UINT ID_RESULTS_SELECT_ALL = 32785;
inline constexpr UINT IDS_ABOUT_MENU = 132;
inline constexpr UINT IDS_CLIPBOARD_OPEN = 148;
inline constexpr UINT IDS_CLIPBOARD_EMPTY = 149;
inline constexpr UINT IDS_CLIPBOARD_SET = 150;
inline constexpr UINT IDS_QUIT_PROMPT = 151;
inline constexpr UINT IDS_RESULTS_FULL = 152;

// The calculator window: the expression box, the results list with the result of every line, the
// output and angle lists, and the commands that work on them. It keeps its settings and position
// between runs and asks before it closes after Escape.
class CReckonerDlg : public CDialog {
 public:
  explicit CReckonerDlg(CWnd* parent = nullptr);
  ~CReckonerDlg() override = default;

  // Sees every message of the window and its controls before the dialog manager; TRUE consumes it.
  BOOL PreTranslateKey(MSG* message);
  // String `id` in a message box over the window, captioned "Reckoner"; the button pressed.
  UINT ShowMessage(UINT id, UINT type);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  void OnSysCommand(UINT id, LPARAM lParam);
  void OnDestroy();
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnCalculate();
  void OnDblclkResults();
  void OnSelendcancelExpression();
  void OnSetfocusExpression();
  void OnKillfocusExpression();
  void OnInsertLine1();
  void OnInsertLine2();
  void OnInsertLine3();
  void OnInsertLine4();
  void OnInsertLine5();
  void OnInsertLine6();
  void OnInsertLine7();
  void OnInsertLine8();
  void OnMatchBracket();
  void OnNextOutput();
  void OnNextGoniometric();
  void OnCopy();
  void OnCopyResults();
  void OnSelectAll();
  void OnEmpty();
  void OnAddition();
  void OnMultiplication();

  // The longest line sets how far the list scrolls to the right.
  void AdjustHorizontalExtent(CString line);
  // The result of line `line` into the expression box over `selection` (start low, end high).
  // The line is an int: the list holds far more than 65,536 lines.
  void InsertResult(int line, DWORD selection);
  void InsertVisibleLine(UINT commandId);
  void CombineResults(UINT commandId);
  void CopyToClipboard(UINT commandId);

  DECLARE_MESSAGE_MAP()

 private:
  void RestoreSettings();
  void PlaceWindow();
  void SaveSettings();
  // `text` replaces the box's selection, joined to its neighbours by "+" where a number would run
  // into it; the caret stands after it.
  void InsertIntoExpression(CString text, DWORD selection);
  // Appends a results line with its result position; FALSE, and nothing changed, when the list
  // cannot take it.
  BOOL AppendResultLine(const CString& line, WORD resultPosition);

  CComboBox m_cbGoniometric;
  CComboBox m_cbOutput;
  CExpressionComboBox m_cbExpression;
  CResultListBox m_lbResults;
  CString m_strExpression;
  HICON m_hIcon;
  HACCEL m_hAccel;
  BOOL m_bEscapePressed;
  DWORD m_dwSavedEditSel;
  BOOL m_bExpressionHasFocus;
};
