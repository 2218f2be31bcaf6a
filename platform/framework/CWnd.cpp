/*
 * Ties window handles to objects and routes messages to them. AfxWndProc finds the object attached
 * to a handle, records the message on the framework's handling stack and calls WindowProc, which
 * tries the message map through OnWndMsg and leaves the rest to the procedure that subclassing
 * replaced. Attached objects are in the permanent map; FromHandle makes temporary ones for other
 * windows. WM_NCDESTROY ends the tie between window and object.
 */
#include "platform/framework/CWnd.h"

#include <algorithm>

#include "platform/base/ScreenPlacement.h"
#include "platform/dialog/DialogManager.h"
#include "platform/exceptions/CException.h"
#include "platform/framework/AfxExceptionReport.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/AfxState.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/FrameworkStrings.h"
#include "platform/shell/DropTarget.h"

using platform::Framework;

namespace {

// The message a window procedure is handling, for Default, while it handles it.
class HandlingMessage {
 public:
  HandlingMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A stack, because a handler may send messages that arrive here before its own is finished.
    // The destructor pops the entry even when the handler throws.
    Framework().handling.push_back({window, message, wParam, lParam, 0, {}});
  }
  ~HandlingMessage() { Framework().handling.pop_back(); }
  HandlingMessage(const HandlingMessage&) = delete;
  HandlingMessage& operator=(const HandlingMessage&) = delete;
};

}  // namespace

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  // A window whose object has been detached still gets the standard handling.
  if (!object) return ::DefWindowProc(window, message, wParam, lParam);
  HandlingMessage handling(window, message, wParam, lParam);
  try {
    return object->WindowProc(message, wParam, lParam);
  } catch (...) {
    // An exception must not travel on through the window system, so it is reported here and the
    // message answered with 0.
    AfxReportException(message, lParam);
    return 0;
  }
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
  HWND window = m_hWnd;
  // Only an attached object destroys its window; a temporary one from FromHandle goes without
  // touching it.
  if (window == 0 || FromHandlePermanent(window) != this) return;
  // Restoring the procedure and detaching come before the destruction, so that its messages do not
  // reach an object whose derived parts are already gone. If another procedure was installed on
  // top, the chain stays, and AfxWndProc then finds no object.
  if (::GetWindowProc(window) == AfxWndProc) ::SubclassWindow(window, *GetSuperWndProcAddr());
  Detach();
  ::DestroyWindow(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) { return Framework().FindPermanent(window); }

CWnd* CWnd::FromHandle(HWND window) {
  if (CWnd* object = FromHandlePermanent(window)) return object;
  if (!::IsWindow(window)) return nullptr;
  // The framework's state owns the temporary object, so the caller must not delete it. Further
  // calls for the same handle return the same object as long as the entry stays.
  auto& made = Framework().temporary[window];
  if (!made) {
    made = std::make_unique<CWnd>();
    made->m_hWnd = window;
  }
  return made.get();
}

BOOL CWnd::Attach(HWND window) {
  // Keeps the tie one to one: an object has at most one window, and a window at most one permanent
  // object.
  if (m_hWnd != 0 || !::IsWindow(window) || FromHandlePermanent(window)) return FALSE;
  // An object made on the fly for this window gives way.
  if (auto entry = Framework().temporary.find(window); entry != Framework().temporary.end()) {
    // With the handle at 0 the temporary object's destructor returns at once. Pointers to it that
    // FromHandle gave out earlier end here.
    entry->second->m_hWnd = 0;
    Framework().temporary.erase(entry);
  }
  Framework().AttachPermanent(window, this);
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  // The map entry goes only when it names this object; a temporary object merely loses its handle.
  if (window != 0 && FromHandlePermanent(window) == this) Framework().DetachPermanent(window);
  m_hWnd = 0;
  return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
  // Attached first, because AfxWndProc finds the object by its handle as soon as it is installed.
  // The procedure it replaces is kept for DefWindowProc.
  if (!Attach(window)) return FALSE;
  *GetSuperWndProcAddr() = ::SubclassWindow(window, AfxWndProc);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control != 0 ? SubclassWindow(control) : FALSE;
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }

void CWnd::GetWindowText(CString& text) const {
  int length = GetWindowTextLength();
  ::GetWindowText(m_hWnd, text.GetBuffer(length), length + 1);
  // The length comes from the terminator, as the text copied may be shorter than the length asked
  // for.
  text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, RectWidth(*rect), RectHeight(*rect), repaint);
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(LPRECT rect) const {
  if (!rect) return;
  // The whole rectangle moves by the screen position of the client area's corner, so its size
  // stays the same.
  POINT origin{};
  ::ClientToScreen(m_hWnd, &origin);
  *rect = OffsetRect(*rect, origin.x, origin.y);
}

void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

// Centres a child in its parent's client area, and a window without a parent over
// `alternateOwner`, else over its owner, else on the screen. The size is kept.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  int width = RectWidth(window);
  int height = RectHeight(window);
  HWND parent = ::GetParent(m_hWnd);
  if (parent != 0) {
    // Positions count from the parent's client corner, so no screen offset is added: a window 100
    // wide in a client area 400 wide goes to x = 150.
    RECT client{};
    ::GetClientRect(parent, &client);
    ::MoveWindow(m_hWnd, (RectWidth(client) - width) / 2, (RectHeight(client) - height) / 2, width, height, TRUE);
    return;
  }
  SIZE screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  RECT area{0, 0, screen.cx, screen.cy};
  if (over != 0) ::GetWindowRect(over, &area);
  RECT placed = platform::CenteredOnScreen({width, height}, area, screen);
  ::MoveWindow(m_hWnd, placed.left, placed.top, width, height, TRUE);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemText(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  if (CWnd* item = GetDlgItem(id)) {
    item->GetWindowText(text);
  } else {
    text.Empty();
  }
  return text.GetLength();
}

CDC* CWnd::GetDC() {
  HDC context = ::GetDC(m_hWnd);
  if (!context) return nullptr;
  // The wrapper belongs to this window object until ReleaseDC or the window's destruction; the
  // caller's pointer is good only until then.
  auto object = std::make_unique<CDC>();
  object->m_hDC = context;
  m_deviceContexts.push_back(std::move(object));
  return m_deviceContexts.back().get();
}

int CWnd::ReleaseDC(CDC* context) {
  auto owned = std::find_if(m_deviceContexts.begin(), m_deviceContexts.end(),
                            [context](const std::unique_ptr<CDC>& object) { return object.get() == context; });
  // A context that did not come from this object's GetDC is refused with 0.
  if (owned == m_deviceContexts.end()) return 0;
  // Released before the erase, which destroys the object that `context` points to.
  int released = ::ReleaseDC(m_hWnd, context->m_hDC);
  m_deviceContexts.erase(owned);
  return released;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  // Only CUserException becomes FALSE; other exceptions go on to the caller. Members saved before
  // the failed check keep their new values.
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  CWinApp* app = AfxGetApp();
  if (!caption && app) caption = app->m_pszAppName;
  return ::MessageBox(m_hWnd, text, caption, type);
}

void CWnd::WinHelp(DWORD data, UINT command) {
  CWinApp* app = AfxGetApp();
  if (!::WinHelp(m_hWnd, app ? app->m_pszHelpFilePath : nullptr, command, data))
    AfxMessageBox(resources::IDS_FAILED_TO_LAUNCH_HELP, MB_ICONEXCLAMATION);
}

void CWnd::DragAcceptFiles(BOOL accept) { ::DragAcceptFiles(m_hWnd, accept); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the message map, so that no map entry can keep the cleanup from running.
  // PostNcDestroy may be overridden to delete the object, so no member is touched after this call.
  if (message == WM_NCDESTROY) {
    OnNcDestroy();
    return 0;
  }
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a stored earlier procedure the system's standard one answers.
  WNDPROC super = *GetSuperWndProcAddr();
  return super ? ::CallWindowProc(super, m_hWnd, message, wParam, lParam)
               : ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    // A command without a handler counts as unhandled, and WindowProc gives it to the earlier
    // procedure.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 0;
    return TRUE;
  }
  if (message == WM_DRAWITEM && lParam) {
    // An owner-drawn control draws itself when it has an object of its own.
    CWnd* control = FromHandlePermanent(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
    // A control that declines leaves the message to this window's own map.
    if (control && control->OnChildNotify(message, wParam, lParam, result)) return TRUE;
  }
  const AfxMessageMapEntry* entry = FindMessageEntry(message);
  if (!entry) return FALSE;
  *result = entry->handler(*this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(static_cast<DWORD>(wParam));
  // The high word is a notification code only when lParam names a control. An accelerator sets it
  // to 1, which must not count: wParam 0x00010064 with lParam 0 gives id 100 and CN_COMMAND.
  UINT code = lParam != 0 ? HIWORD(static_cast<DWORD>(wParam)) : CN_COMMAND;
  return OnCmdMsg(id, code);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

void CWnd::OnNcDestroy() {
  HWND window = m_hWnd;
  // Comes first, while the handle and the earlier procedure are still in place. It relies on
  // WM_NCDESTROY being on top of the handling stack.
  Default();
  // The window's device contexts went with it.
  m_deviceContexts.clear();
  // Left alone when another procedure has been installed since, as that one would be cut out of
  // the chain.
  if (::GetWindowProc(window) == AfxWndProc) ::SubclassWindow(window, *GetSuperWndProcAddr());
  Detach();
  PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// Passes on the parameters as the message arrived, so changes that a handler made to its own
// copies do not count. Outside a message the result is 0.
LRESULT CWnd::Default() {
  const MSG* message = GetCurrentMessage();
  return message ? DefWindowProc(message->message, message->wParam, message->lParam) : 0;
}

const MSG* CWnd::GetCurrentMessage() {
  const auto& handling = Framework().handling;
  // Points into the stack itself, so the pointer must not be kept beyond the handling of that
  // message.
  return handling.empty() ? nullptr : &handling.back();
}
