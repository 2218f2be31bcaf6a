#pragma once

#include <string_view>

#include "platform/base/Messages.h"
#include "platform/gdi/DeviceContext.h"

// The messages and notifications of the built-in controls. The numbers that the programs use are
// fixed (0x0400 and up for the combo and list box messages); the others are ours. Notifications
// arrive at the parent as WM_COMMAND with MAKELONG(control id, code) and the control's handle.

// Buttons.
inline constexpr WORD BN_CLICKED = 0;  // also the code of a plain command, so a click is a command
inline constexpr UINT BM_GETSTATE = WM_USER + 0x00;  // BST_ flags
inline constexpr UINT BM_SETSTATE = WM_USER + 0x01;  // wParam: TRUE shows the button pressed
inline constexpr UINT BM_SETSTYLE = WM_USER + 0x02;  // wParam: BS_PUSHBUTTON or BS_DEFPUSHBUTTON
inline constexpr LRESULT BST_PUSHED = 0x0004;
inline constexpr LRESULT BST_FOCUS = 0x0008;

// Statics.
inline constexpr UINT STM_SETICON = WM_USER + 0x00;  // wParam: HICON; returns the previous one
inline constexpr UINT STM_GETICON = WM_USER + 0x01;

// Combo boxes. Edit selections are MAKELONG(start, end); -1 as end means the end of the text.
inline constexpr UINT CB_GETEDITSEL = WM_USER + 0x00;
inline constexpr UINT CB_LIMITTEXT = WM_USER + 0x01;     // wParam: characters, 0 for the largest limit
inline constexpr UINT CB_SETEDITSEL = WM_USER + 0x02;
inline constexpr UINT CB_ADDSTRING = WM_USER + 0x03;
inline constexpr UINT CB_DELETESTRING = WM_USER + 0x04;
inline constexpr UINT CB_GETCOUNT = WM_USER + 0x06;
inline constexpr UINT CB_GETCURSEL = WM_USER + 0x07;
inline constexpr UINT CB_GETLBTEXT = WM_USER + 0x08;
inline constexpr UINT CB_GETLBTEXTLEN = WM_USER + 0x09;
inline constexpr UINT CB_INSERTSTRING = WM_USER + 0x0A;  // wParam: index, -1 for the end
inline constexpr UINT CB_RESETCONTENT = WM_USER + 0x0B;
inline constexpr UINT CB_SETCURSEL = WM_USER + 0x0E;     // wParam: index, -1 for none (empties the edit field)
inline constexpr UINT CB_SHOWDROPDOWN = WM_USER + 0x0F;  // wParam: TRUE opens the list, FALSE closes it
inline constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 0x17;
inline constexpr UINT CB_GETITEMRECT = WM_USER + 0x30;   // wParam: index, lParam: RECT* in client coordinates, while dropped
inline constexpr UINT CB_CANUNDO = WM_USER + 0x31;       // TRUE when WM_UNDO has an edit to undo
inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

// Ours, for both kinds of list: many items at once.
// Appended: the items of a list filled beforehand (lParam: platform::ItemList*), as that many
// ADDSTRING (and for a list box SETITEMDATA) would append them, with one change shown for them
// all; the list handed over is left empty. The index of the first; CB_ERRSPACE or LB_ERRSPACE,
// with nothing appended and the list handed over as it was, when they do not all fit.
inline constexpr UINT CB_ADDITEMS = WM_USER + 0x40;
// Read: the items from `first` on, at most `room` of them, as views into the list that last until
// it next changes. lParam: ListEntries*. How many were read, fewer at the end of the list;
// CB_ERR or LB_ERR for a first index beyond its end.
struct ListEntry {
  std::string_view text;
  DWORD data = 0;  // the list box's item data
};
struct ListEntries {
  int first = 0;
  int room = 0;
  ListEntry* entries = nullptr;
};
inline constexpr UINT CB_GETSTRINGS = WM_USER + 0x41;
// Inserted: the items of a list filled beforehand (lParam) before the item at wParam, in their
// order, as that many INSERTSTRING would leave them, with one change shown for them all; the list
// handed over is left empty. The index of the first; CB_ERR for an index beyond the end, or
// CB_ERRSPACE, with nothing inserted and the list handed over as it was, when they do not all fit.
inline constexpr UINT CB_INSERTITEMS = WM_USER + 0x42;

inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_DROPDOWN = 6;
inline constexpr WORD CBN_CLOSEUP = 7;
inline constexpr WORD CBN_SELENDOK = 8;
inline constexpr WORD CBN_SELENDCANCEL = 9;  // the list closed without a choice, or the box lost the focus

// List boxes.
inline constexpr UINT LB_ADDSTRING = WM_USER + 0x01;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 0x02;  // wParam: index, -1 for the end
inline constexpr UINT LB_DELETESTRING = WM_USER + 0x03;
inline constexpr UINT LB_RESETCONTENT = WM_USER + 0x05;
inline constexpr UINT LB_SETSEL = WM_USER + 0x06;        // wParam: TRUE selects, lParam: index, -1 for all
inline constexpr UINT LB_SETCURSEL = WM_USER + 0x07;     // single selection only
inline constexpr UINT LB_GETSEL = WM_USER + 0x08;
inline constexpr UINT LB_GETCURSEL = WM_USER + 0x09;     // single selection only
inline constexpr UINT LB_GETTEXT = WM_USER + 0x0A;       // lParam: a buffer of LB_GETTEXTLEN + 1 characters
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 0x0B;
inline constexpr UINT LB_GETCOUNT = WM_USER + 0x0C;
inline constexpr UINT LB_GETTOPINDEX = WM_USER + 0x0F;
inline constexpr UINT LB_GETSELCOUNT = WM_USER + 0x11;
inline constexpr UINT LB_GETSELITEMS = WM_USER + 0x12;   // wParam: room, lParam: int*; ascending
inline constexpr UINT LB_GETHORIZONTALEXTENT = WM_USER + 0x14;
inline constexpr UINT LB_SETHORIZONTALEXTENT = WM_USER + 0x15;  // wParam: width in device units
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 0x18;   // limited to the scroll range
inline constexpr UINT LB_GETITEMRECT = WM_USER + 0x19;   // wParam: index, lParam: RECT* in client coordinates
inline constexpr UINT LB_GETITEMDATA = WM_USER + 0x1A;
inline constexpr UINT LB_SETITEMDATA = WM_USER + 0x1B;   // lParam: 32-bit value
inline constexpr UINT LB_SELITEMRANGE = WM_USER + 0x1C;  // wParam: TRUE selects, lParam: MAKELONG(first, last)
inline constexpr UINT LB_SETCARETINDEX = WM_USER + 0x1E;
inline constexpr UINT LB_GETCARETINDEX = WM_USER + 0x1F;
inline constexpr UINT LB_GETVISIBLECOUNT = WM_USER + 0x30;  // whole lines shown at once, with the scroll bars shown now
inline constexpr UINT LB_ADDITEMS = WM_USER + 0x40;         // as CB_ADDITEMS
inline constexpr UINT LB_GETSTRINGS = WM_USER + 0x41;       // as CB_GETSTRINGS
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 3;
inline constexpr WORD LBN_KILLFOCUS = 4;

// Owner-drawn controls: the parent gets WM_DRAWITEM whenever the control must be drawn.
inline constexpr UINT ODT_BUTTON = 1;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0002;
inline constexpr UINT ODS_FOCUS = 0x0004;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = 0;
  HDC hDC = nullptr;
  RECT rcItem;
  DWORD itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
