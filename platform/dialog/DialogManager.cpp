/*
 * Builds dialogs from templates, runs them modally or modelessly, and turns keys into button
 * clicks and focus moves. BuildDialog creates the dialog hidden with its controls and
 * InitializeDialog sends WM_INITDIALOG; then a modeless dialog is handed to the caller, while a
 * modal one runs a DialogLoop with its owner disabled. That loop passes messages to
 * IsDialogMessage, which serves Tab, Enter, Escape and mnemonics. The windows live in the
 * WindowSystem and are found by handle. A sent message may destroy the dialog, so several steps
 * look it up again afterwards.
 */
#include "platform/dialog/DialogManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ListBoxControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogLoop.h"
#include "platform/dialog/DialogWindow.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Pictures.h"
#include "platform/resources/ResourceRegistry.h"
#include "platform/text/Label.h"

using platform::Window;
using platform::WindowKind;
using platform::WindowSystem;

namespace {

WindowSystem& System() { return WindowSystem::the(); }

// Dialog units are quarters of the base width and eighths of the base height: with a base of 8 by
// 16, the point (10, 12) becomes (20, 24).
RECT DialogUnitsToDevice(int left, int top, int right, int bottom) {
  SIZE base = System().Metrics().dialogBaseUnits;
  return {MulDiv(left, base.cx, 4), MulDiv(top, base.cy, 8), MulDiv(right, base.cx, 4), MulDiv(bottom, base.cy, 8)};
}

// A list box is of integral height: it shows whole lines only, its height shrunk to the lines that
// fit the template's height. They are counted from the height in dialog units, not from its rounded
// device height, which may have gained a part line: in a terminal 68 units are 8.5 cells, rounded
// to 9, but they hold eight lines of an 8-unit font, as the template means them to.
int IntegralListHeight(const resources::ControlTemplate& control, const platform::FontDescription& font) {
  const platform::DeviceMetrics& metrics = System().Metrics();
  int lineHeight = std::max(1, System().Measurer().LineHeight(font));
  int frame = (control.style & WS_BORDER) == WS_BORDER ? 2 * metrics.border.cy : 0;
  // Both sides are scaled by 8 so that the one division rounds down. With a base height and line
  // height of 16 and a frame of 2, 68 units give (1088 - 16) / 128 = 8 lines, so the box is 2 +
  // 128 = 130 high.
  int lines = (control.cy * metrics.dialogBaseUnits.cy - 8 * frame) / (8 * lineHeight);
  // A template too low for a single line still gets one.
  return frame + std::max(1, lines) * lineHeight;
}

// Returns nullptr for a window that is gone or of another kind; the kind is what makes the cast
// valid. The pointer lasts no longer than the window, so look it up again after anything that may
// destroy the dialog.
platform::DialogWindow* FindDialogWindow(HWND dialog) {
  Window* window = System().Find(dialog);
  if (!window || window->Kind() != WindowKind::Dialog) return nullptr;
  return static_cast<platform::DialogWindow*>(window->Behavior());
}

std::unique_ptr<platform::WindowBehavior> MakeControl(const resources::ControlTemplate& control, int height,
                                                      const platform::FontDescription& font) {
  using namespace platform;
  switch (control.controlClass) {
    case resources::ControlClass::Static:
      // The static type is a number within the style, not a set of flags, so it is masked and
      // compared.
      return std::make_unique<StaticControl>((control.style & SS_TYPEMASK) == SS_ICON ? LoadIcon(control.icon) : nullptr);
    case resources::ControlClass::Button:
      return std::make_unique<ButtonControl>();
    case resources::ControlClass::ComboBox:
      // A combo box template's height includes the dropped list. If 60 units make 120 device units
      // and the closed box takes 22, the list gets 98.
      return std::make_unique<ComboBoxControl>(
          (control.style & CBS_TYPEMASK) == CBS_DROPDOWNLIST ? ComboKind::DropDownList : ComboKind::DropDown,
          control.style & CBS_AUTOHSCROLL ? EditScrolling::Automatic : EditScrolling::None,
          height - ComboBoxControl::ClosedHeight(font));
    case resources::ControlClass::ListBox:
      return std::make_unique<ListBoxControl>(
          control.style & LBS_EXTENDEDSEL ? SelectionMode::Extended : SelectionMode::Single,
          control.style & LBS_NOTIFY ? Notification::Sent : Notification::NotSent);
  }
  return nullptr;
}

// The dialog and its controls, before WM_INITDIALOG.
HWND BuildDialog(const resources::DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure) {
  const platform::DeviceMetrics& metrics = System().Metrics();
  // Points become device units at 72 to the inch: 8 points at 96 pixels per inch give 11.
  platform::FontDescription font{MulDiv(dialogTemplate.pointSize, metrics.logicalPixelsPerInch.cy, 72), FW_NORMAL,
                                 dialogTemplate.faceName ? dialogTemplate.faceName : ""};
  // The dialog starts hidden even if the template says WS_VISIBLE, so that WM_INITDIALOG can fill
  // it first. The callers decide when to show it.
  DWORD style = (dialogTemplate.style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP;
  RECT client = DialogUnitsToDevice(0, 0, dialogTemplate.cx, dialogTemplate.cy);
  RECT insets = System().NonClientInsets(style, true);
  RECT position = DialogUnitsToDevice(dialogTemplate.x, dialogTemplate.y, 0, 0);
  // The template's position counts from the owner's client area, or from the screen's origin
  // without an owner.
  POINT origin = owner != 0 ? System().ClientOrigin(owner) : POINT{};
  int left = origin.x + position.left;
  int top = origin.y + position.top;
  // The template's size is that of the client area, so the frame and caption are added around it.
  RECT frame{left, top, left + insets.left + client.right + insets.right,
             top + insets.top + client.bottom + insets.bottom};

  // The default button is sought before the dialog is created, because DialogWindow takes its id.
  // The first one in the template wins, and 0 means none.
  int defaultId = 0;
  for (const auto& control : dialogTemplate.controls) {
    if (control.controlClass == resources::ControlClass::Button && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      defaultId = control.id;
      break;
    }
  }
  HWND dialog = System().Create({std::make_unique<platform::DialogWindow>(procedure, defaultId), 0, owner, style, 0,
                                 dialogTemplate.caption ? dialogTemplate.caption : "", frame, font});
  for (const auto& control : dialogTemplate.controls) {
    // Edges are converted, not sizes, so that a control ending at unit 10 and another starting
    // there meet at the same device position despite rounding.
    RECT rect = DialogUnitsToDevice(control.x, control.y, control.x + control.cx, control.y + control.cy);
    if (control.controlClass == resources::ControlClass::ComboBox)
      rect.bottom = rect.top + platform::ComboBoxControl::ClosedHeight(font);
    if (control.controlClass == resources::ControlClass::ListBox)
      rect.bottom = rect.top + IntegralListHeight(control, font);
    // The combo box rectangle has already shrunk to its closed height, so MakeControl is given the
    // template's full height, from which it works out the list.
    System().Create({MakeControl(control, RectHeight(DialogUnitsToDevice(0, 0, 0, control.cy)), font), dialog, 0,
                     (control.style & ~WS_POPUP) | WS_CHILD, control.id, control.text ? control.text : "", rect, font});
  }
  return dialog;
}

// WM_INITDIALOG, and the focus on the first control if the dialog asks for it. FALSE when the
// dialog went away meanwhile.
bool InitializeDialog(HWND dialog, LPARAM param) {
  BOOL setFocus = SendMessage(dialog, WM_INITDIALOG, GetNextDlgTabItem(dialog, 0, FALSE), param) != 0;
  if (!IsWindow(dialog)) return false;
  if (setFocus) {
    // Asked again rather than reused, since the dialog procedure may have hidden, disabled or
    // shown controls during WM_INITDIALOG.
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    SetFocus(first != 0 ? first : dialog);
  }
  return true;
}

// The dialog's direct child that is `window` or holds it.
HWND ChildHolding(HWND dialog, HWND window) {
  while (window != 0 && GetParent(window) != dialog) window = GetParent(window);
  return window;
}

// Tells the dialog of a click without sending the button anything: the id and BN_CLICKED travel in
// wParam, the button's handle in lParam.
void Click(HWND dialog, HWND button) {
  SendMessage(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED),
              static_cast<LPARAM>(button));
}

bool IsPushButton(HWND window) {
  Window* found = System().Find(window);
  return found && platform::ButtonControl::IsPushButton(*found);
}

// Enter presses the focused push button if it is a direct child, otherwise the default button. A
// disabled default button swallows the key, and without a default id the dialog gets IDOK with no
// button handle.
void PressDefault(HWND dialog) {
  HWND focus = GetFocus();
  if (IsPushButton(focus) && GetParent(focus) == dialog) {
    Click(dialog, focus);
    return;
  }
  int id = static_cast<int>(SendMessage(dialog, DM_GETDEFID));
  HWND button = id != 0 ? GetDlgItem(dialog, id) : 0;
  if (button != 0 && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id != 0 ? id : IDOK), BN_CLICKED),
              static_cast<LPARAM>(button));
}

// Expects the mnemonic in lower case, as HandleMnemonic passes it.
bool HasMnemonic(const Window& control, char mnemonic) {
  bool label = control.Kind() == WindowKind::Static &&
               platform::StaticControl::KindOf(control) == platform::StaticKind::Text && !control.HasStyle(SS_NOPREFIX);
  if (!label && !platform::ButtonControl::IsPushButton(control)) return false;
  return platform::MnemonicOf(control.Text()) == mnemonic;
}

// Searches from the control after the focus, so that a repeated mnemonic goes round its owners.
bool HandleMnemonic(HWND dialog, char typed) {
  const std::vector<HWND> children = System().Find(dialog)->Children();
  // The cast to unsigned char matters: tolower is undefined for the negative values that a signed
  // char can hold.
  char mnemonic = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
  auto focused = std::find(children.begin(), children.end(), ChildHolding(dialog, GetFocus()));
  // With five children and the focus on index 3 the order is 4, 0, 1, 2, 3, so the focused control
  // comes last. Without focus in a child the search starts at 0.
  std::size_t start = focused == children.end() ? 0 : static_cast<std::size_t>(focused - children.begin()) + 1;
  for (std::size_t step = 0; step < children.size(); ++step) {
    std::size_t index = (start + step) % children.size();
    Window* control = System().Find(children[index]);
    if (!control->IsShown() || !control->IsEnabled() || !HasMnemonic(*control, mnemonic)) continue;
    if (control->Kind() == WindowKind::Button) {
      Click(dialog, children[index]);
      return true;
    }
    // A label's mnemonic belongs to the control after it.
    for (std::size_t next = index + 1; next < children.size(); ++next) {
      // This search does not wrap round. When just static, hidden or disabled controls follow the
      // label, the key is reported as not handled.
      Window* target = System().Find(children[next]);
      if (target->Kind() == WindowKind::Static || !target->IsShown() || !target->IsEnabled()) continue;
      if (target->Kind() == WindowKind::Button)
        Click(dialog, children[next]);
      else
        SetFocus(children[next]);
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace

namespace platform {

// Moves the default look to the button that Enter would press, by the same choice as PressDefault:
// the focused push button, else the one with the default id.
void ShowDefaultButton(HWND dialog) {
  Window* window = System().Find(dialog);
  if (!window || window->Kind() != WindowKind::Dialog) return;
  HWND focus = GetFocus();
  HWND chosen = IsPushButton(focus) && GetParent(focus) == dialog
                    ? focus
                    : GetDlgItem(dialog, static_cast<int>(SendMessage(dialog, DM_GETDEFID)));
  // Works on a copy of the children, because the messages sent here run other code that may change
  // the list. A child gone meanwhile is not found and is skipped.
  for (HWND child : std::vector<HWND>(window->Children())) {
    Window* button = System().Find(child);
    if (!button || !ButtonControl::IsPushButton(*button)) continue;
    DWORD wanted = child == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Buttons that already look right get no message, which spares them a needless redraw.
    if ((button->Style() & BS_TYPEMASK) != wanted) SendMessage(child, BM_SETSTYLE, wanted, TRUE);
  }
}

// A dialog without an IDCANCEL control still gets the command, with a null handle, so Escape
// reaches its procedure. A disabled one blocks it.
void PressCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel != 0 && !IsWindowEnabled(cancel)) return;
  SendMessage(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel));
}

}  // namespace platform

// Returns 0 if the dialog was destroyed during WM_INITDIALOG. No loop runs here: the caller's own
// loop must pass messages to IsDialogMessage for the dialog keys to work.
HWND CreateDialogIndirectParam(const resources::DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM param) {
  HWND dialog = BuildDialog(dialogTemplate, owner, procedure);
  if (!InitializeDialog(dialog, param)) return 0;
  if (dialogTemplate.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

int DialogBoxIndirectParam(const resources::DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                           LPARAM param) {
  // Read before the dialog is built, since initialization may move the focus.
  HWND previousFocus = GetFocus();
  HWND dialog = BuildDialog(dialogTemplate, owner, procedure);
  if (!InitializeDialog(dialog, param)) return -1;
  // An owner that was already disabled, say by another modal dialog, must stay so afterwards;
  // hence its state is remembered.
  bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  int result = -1;
  // EndDialog may have been called during WM_INITDIALOG. Then the result is already there, and the
  // dialog is neither shown nor run.
  if (std::optional<int> ended = FindDialogWindow(dialog)->EndResult()) {
    result = *ended;
  } else {
    ShowWindow(dialog, SW_SHOW);
    System().SetActive(dialog);
    platform::DialogLoop loop(dialog);
    // The dialog holds a pointer to a loop on this stack frame. It is cleared after Run, before
    // the loop goes out of scope, through a new lookup because the dialog may be gone by then.
    FindDialogWindow(dialog)->SetLoop(&loop);
    result = loop.Run();
    if (platform::DialogWindow* window = FindDialogWindow(dialog)) window->SetLoop(nullptr);
  }
  // The owner is enabled before the dialog goes, so that it can take input again by the time it is
  // activated.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  DestroyWindow(dialog);
  if (owner != 0 && IsWindow(owner)) System().SetActive(owner);
  // The focus returns last, after the activation, and only to a window that still exists.
  if (previousFocus != 0 && IsWindow(previousFocus)) SetFocus(previousFocus);
  return result;
}

// An unknown template id gives -1, the same result as a dialog destroyed during WM_INITDIALOG.
int DialogBoxParam(UINT templateId, HWND owner, DLGPROC procedure, LPARAM param) {
  const resources::DialogTemplate* dialogTemplate = platform::FindDialogTemplate(templateId);
  return dialogTemplate ? DialogBoxIndirectParam(*dialogTemplate, owner, procedure, param) : -1;
}

// Records the result but does not destroy the window here; for a modal dialog,
// DialogBoxIndirectParam does that afterwards. FALSE means the handle is no dialog.
BOOL EndDialog(HWND dialog, int result) {
  platform::DialogWindow* window = FindDialogWindow(dialog);
  if (!window) return FALSE;
  window->End(result);
  return TRUE;
}

// TRUE means the message has been used up and must not be translated or dispatched as well.
// Messages for windows outside the dialog are refused.
BOOL IsDialogMessage(HWND dialog, LPMSG message) {
  if (!message || !FindDialogWindow(dialog) || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
    return FALSE;
  switch (message->message) {
    case WM_KEYDOWN: {
      // The control that receives the key is asked first, so it can keep Tab, Enter or Escape for
      // itself.
      LRESULT code = SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
      if (code & DLGC_WANTMESSAGE) return FALSE;
      switch (message->wParam) {
        case VK_TAB: {
          // GetKeyState is negative while a key is down, so Shift reverses the direction. Tab is
          // used up even when there is no stop to go to.
          HWND next = GetNextDlgTabItem(dialog, ChildHolding(dialog, GetFocus()), GetKeyState(VK_SHIFT) < 0);
          if (next != 0) SetFocus(next);
          return TRUE;
        }
        case VK_RETURN:
          PressDefault(dialog);
          return TRUE;
        case VK_ESCAPE:
          platform::PressCancel(dialog);
          return TRUE;
        default:
          return FALSE;
      }
    }
    // With Alt held the letter is tried as a mnemonic without asking the control. A plain WM_CHAR
    // is tried only if the control does not want characters, so typing in a text field presses no
    // buttons.
    case WM_SYSCHAR:
      return HandleMnemonic(dialog, static_cast<char>(message->wParam)) ? TRUE : FALSE;
    case WM_CHAR: {
      LRESULT code = SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
      if (code & DLGC_WANTCHARS) return FALSE;
      return HandleMnemonic(dialog, static_cast<char>(message->wParam)) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

// Searches direct children only; when several share an id, the first one is returned.
HWND GetDlgItem(HWND dialog, int id) {
  Window* window = System().Find(dialog);
  if (!window) return 0;
  for (HWND child : window->Children()) {
    if (System().Find(child)->Id() == id) return child;
  }
  return 0;
}

// Tab order is the order of the children, wrapping at both ends. With children A, B, C, D and
// stops B and D, forward from C gives D, forward from D gives B, and backward from B gives D. A
// control that is 0 or no child gives the first stop, or the last when going back.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Window* window = System().Find(dialog);
  if (!window) return 0;
  std::vector<HWND> stops;
  for (HWND child : window->Children()) {
    Window* candidate = System().Find(child);
    if (candidate->HasStyle(WS_TABSTOP) && candidate->IsShown() && candidate->IsEnabled()) stops.push_back(child);
  }
  if (stops.empty()) return 0;
  const auto& children = window->Children();
  auto position = std::find(children.begin(), children.end(), control);
  if (position == children.end()) return previous ? stops.back() : stops.front();
  // Positions among all children are compared, so the starting control need not be a tab stop
  // itself.
  auto order = [&children](HWND child) { return std::find(children.begin(), children.end(), child) - children.begin(); };
  auto here = position - children.begin();
  if (previous) {
    for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
      if (order(*it) < here) return *it;
    }
    return stops.back();
  }
  for (HWND stop : stops) {
    if (order(stop) > here) return stop;
  }
  return stops.front();
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

// A missing control is not checked for here: SendMessage then receives the handle 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}
