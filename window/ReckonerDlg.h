#pragma once

#include <string_view>

#include "inputbox/DroppedLines.h"
#include "inputbox/ExpressionComboBox.h"
#include "platform/core/Accelerators.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CString.h"
#include "platform/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "window/KeepResults.h"
#include "window/ResultListBox.h"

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
  // The newest expression first in the history.
  void AddToHistory(std::string_view expression);
  // The texts of a drop (WM_CALCULATE_LINES) calculated at once, or one by one through the box
  // when the list is full or a text too long; how many were taken.
  LRESULT OnCalculateLines(WPARAM allOrNone, LPARAM texts);
  LRESULT CalculateOneByOne(const DroppedLines& texts);
  // The result of line `line` into the expression box over `selection` (start low, end high).
  // The line is an int: the list holds far more than 65,536 lines.
  void InsertResult(int line, DWORD selection);
  void InsertVisibleLine(UINT commandId);
  void ShowLineNumbers();
  void CombineResults(UINT commandId);
  void CopyToClipboard(UINT commandId);

  DECLARE_MESSAGE_MAP()

 private:
  void RestoreSettings();
  void PlaceWindow();
  void SaveSettings();
  LRESULT OnTellKeptResultsRefused(WPARAM, LPARAM);
  // `text` replaces the box's selection, joined to its neighbours by "+" where a number would run
  // into it; the caret stands after it.
  void InsertIntoExpression(CString text, DWORD selection);
  // Appends a results line with its result position; FALSE, and nothing changed, when the list
  // cannot take it.
  BOOL AppendResultLine(LPCSTR line, WORD resultPosition);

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
  // The results list and the history, kept between runs while the user has chosen so.
  KeepResults m_keepResults;
};
