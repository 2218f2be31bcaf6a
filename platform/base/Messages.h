#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/base/Types.h"

// The messages of the window system. The numbers of the keyboard and editing messages, WM_DROPFILES
// and of the combo and list box messages are fixed by the programs written against this system;
// every other number here is ours, grouped by what the messages are about.

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// A dialog's own procedure, asked before the dialog manager's default processing: TRUE when it
// handled the message. For WM_INITDIALOG it returns TRUE to let the dialog manager set the focus.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;  // the number of the input event that caused the message
  POINT pt;        // the mouse position in screen coordinates when the message was made
};
using LPMSG = MSG*;

// Life of a window.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_NCDESTROY = 0x0003;  // the last message a window gets
inline constexpr UINT WM_CLOSE = 0x0004;

// Its state.
inline constexpr UINT WM_SETTEXT = 0x0008;        // lParam: const char*
inline constexpr UINT WM_GETTEXT = 0x0009;        // wParam: buffer size, lParam: char*; returns the length copied
inline constexpr UINT WM_GETTEXTLENGTH = 0x000A;
inline constexpr UINT WM_SHOWWINDOW = 0x000B;     // wParam: TRUE when shown
inline constexpr UINT WM_ENABLE = 0x000C;         // wParam: TRUE when enabled
inline constexpr UINT WM_MOVE = 0x000D;
inline constexpr UINT WM_SIZE = 0x000E;

// Focus and dialogs.
inline constexpr UINT WM_SETFOCUS = 0x0010;       // wParam: the window that lost the focus
inline constexpr UINT WM_KILLFOCUS = 0x0011;      // wParam: the window that gets the focus
inline constexpr UINT WM_GETDLGCODE = 0x0018;     // lParam: the MSG that the dialog manager examines, or 0
inline constexpr UINT WM_INITDIALOG = 0x0019;     // wParam: the control to focus, lParam: the creator's value
inline constexpr UINT WM_CHILDFOCUS = 0x001A;     // to the parent of a push button that took the focus
                                                  // (wParam TRUE) or gave it up (FALSE); lParam: the button

// Painting.
inline constexpr UINT WM_PAINT = 0x0020;
inline constexpr UINT WM_ICONERASEBKGND = 0x0021;  // wParam: the device context
inline constexpr UINT WM_QUERYDRAGICON = 0x0022;
inline constexpr UINT WM_DRAWITEM = 0x0023;        // wParam: control id, lParam: DRAWITEMSTRUCT*

// Commands: wParam is MAKELONG(id, notification code), lParam the control's handle or 0.
inline constexpr UINT WM_COMMAND = 0x0030;
inline constexpr UINT WM_SYSCOMMAND = 0x0031;      // wParam: SC_ command

// Mouse presses on a top-level window outside its client area: wParam is the HT_ code of the part
// under the point, lParam the point on the screen (MakePointParam).
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;

// The front end's device changed: lParam holds the screen's new width and height.
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;

// Keyboard. wParam is the virtual key or the character. For key-down messages lParam holds the
// repeat count in bits 0-15, the character the key produces in bits 16-23 (0 for none; it is what
// TranslateMessage turns into WM_CHAR), Alt in bit 29 and "was already down" in bit 30.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0108;  // a key pressed with Alt and without Ctrl
inline constexpr UINT WM_SYSKEYUP = 0x0109;
inline constexpr UINT WM_SYSCHAR = 0x010A;

// Mouse. wParam holds the MK_ flags, lParam the point in client coordinates (MakePointParam);
// the wheel's wParam has the flags in its low word and the notches (up is positive) in its high.
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MOUSEWHEEL = 0x0206;

inline constexpr UINT WM_DROPFILES = 0x0233;

// Editing: what an edit field does with its selection and the clipboard.
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;  // lParam: 0 for the clipboard's text, or the const char* to paste
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;  // TRUE when an edit was undone

// From here on the numbers belong to the window's class: the same number means one thing to a
// combo box and another to a list box.
inline constexpr UINT WM_USER = 0x0400;

inline constexpr WORD MK_LBUTTON = 0x0001;
inline constexpr WORD MK_RBUTTON = 0x0002;
inline constexpr WORD MK_SHIFT = 0x0004;
inline constexpr WORD MK_CONTROL = 0x0008;

// Key-down lParam fields.
inline constexpr LPARAM kKeyAltDown = LPARAM{1} << 29;
inline constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr char KeyCharacter(LPARAM lParam) { return static_cast<char>((lParam >> 16) & 0xFF); }

// Notification code of a command that comes from an accelerator.
inline constexpr WORD CMD_ACCELERATOR = 1;

// System commands. The low four bits of a system command are the system's own.
inline constexpr UINT SC_CLOSE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_RESTORE = 0xF030;
inline constexpr UINT SC_MOVE = 0xF040;       // moves the window with the arrow keys until Enter
inline constexpr UINT SC_MOUSEMENU = 0xF090;  // opens the system menu as a click on its box does
inline constexpr UINT SC_KEYMENU = 0xF100;    // opens the system menu from the keyboard (Alt+Space, Alt+Hyphen)

// Parts of a window frame, as a mouse press finds them.
inline constexpr WPARAM HTNOWHERE = 0;
inline constexpr WPARAM HTCLIENT = 1;
inline constexpr WPARAM HTCAPTION = 2;
inline constexpr WPARAM HTSYSMENU = 3;
inline constexpr WPARAM HTMINBUTTON = 8;
inline constexpr WPARAM HTBORDER = 18;

// Button ids of the dialog manager.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// The framework's command id of help, also the id of a dialog's Help button.
inline constexpr UINT ID_HELP = 0xE145;

// What a control answers to WM_GETDLGCODE.
inline constexpr LRESULT DLGC_WANTCHARS = 0x0002;      // typed characters are its own, not mnemonics
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;    // the examined key is its own (Enter, Escape)
inline constexpr LRESULT DLGC_STATIC = 0x0008;
inline constexpr LRESULT DLGC_BUTTON = 0x0010;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0040;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;  // the default button's id, 0 for none
inline constexpr UINT DM_SETDEFID = WM_USER + 1;

// Codes of the message filter: which kind of modal loop reports the message.
inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MESSAGEBOX = 1;
inline constexpr int MSGF_MENU = 2;

// GetWindow relations.
inline constexpr UINT GW_OWNER = 0;
inline constexpr UINT GW_CHILD = 1;      // the first child
inline constexpr UINT GW_HWNDNEXT = 2;   // the next sibling

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 1;         // shows in the current state
inline constexpr int SW_SHOWNORMAL = 2;   // shows, restored if minimized
inline constexpr int SW_MINIMIZE = 3;
inline constexpr int SW_RESTORE = 4;
