#pragma once

#include <memory>
#include <vector>

#include "platform/core/WindowApi.h"
#include "platform/framework/CString.h"
#include "platform/framework/MessageMap.h"
#include "platform/gdi/Canvas.h"
#include "platform/help/WinHelp.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/shell/DropFiles.h"

class CDataExchange;
class CDC;

// A window object. It is attached to a window either for good (Attach, SubclassWindow), when it
// receives the window's messages through its message map, or on the fly by FromHandle for a
// window that has no object of its own; those objects go when their windows go.
class CWnd : public CCmdTarget {
 public:
  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // A window still attached for good is destroyed with its object.
  ~CWnd() override;

  HWND m_hWnd = 0;
  operator HWND() const { return m_hWnd; }

  // The object attached for good, or one made on the fly; nullptr for no window.
  static CWnd* FromHandle(HWND window);
  // The object attached for good, or nullptr.
  static CWnd* FromHandlePermanent(HWND window);
  BOOL Attach(HWND window);
  HWND Detach();
  // Attaches the object and routes the window's messages through it; what its message map does
  // not handle goes to the window procedure that it replaced, the one GetSuperWndProcAddr keeps.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  virtual WNDPROC* GetSuperWndProcAddr();

  BOOL DestroyWindow();
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  BOOL ShowWindow(int command);
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  void SetWindowText(LPCSTR text);
  int GetWindowText(LPSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  // Centres a top-level window over its owner (or over `alternateOwner`, or the screen when it has
  // none) and keeps it on the screen; a child window over its parent's client area.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, CString& text) const;
  // A device context for drawing now, kept until ReleaseDC.
  CDC* GetDC();
  int ReleaseDC(CDC* context);
  // Runs DoDataExchange; FALSE when a check failed (the user has been told and the focus moved).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // A message box over this window; a null caption is the application's name.
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
  // The application's help file for this window; "Failed to launch help." when that fails.
  void WinHelp(DWORD data, UINT command = HELP_CONTEXT);
  // Whether the window takes files dropped on it (WM_DROPFILES, OnDropFiles).
  void DragAcceptFiles(BOOL accept = TRUE);

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A control's message to its parent arrives here first; TRUE when the control handled it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void DoDataExchange(CDataExchange* exchange);
  // After the window's last message; the object is detached by then.
  virtual void PostNcDestroy();
  // The processing that the message being handled would have had without this object.
  LRESULT Default();
  static const MSG* GetCurrentMessage();

 protected:
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void OnNcDestroy();

  // Handlers whose default is the window's own processing.
  void OnPaint() { Default(); }
  void OnDestroy() { Default(); }
  void OnSysCommand(UINT, LPARAM) { Default(); }
  HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
  void OnRButtonDown(UINT, CPoint) { Default(); }
  void OnDropFiles(HDROP) { Default(); }

 private:
  WNDPROC m_pfnSuper = nullptr;
  std::vector<std::unique_ptr<CDC>> m_deviceContexts;
};

// The window procedure of every window with an object attached for good. An exception that
// leaves a handler is reported to the user (AfxReportException) and the message returns 0.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
