#pragma once

#include "platform/base/Types.h"

// Window styles. The high half of a style holds what every window has; the low half belongs to
// the window's class. All numbers are ours.
inline constexpr DWORD WS_VISIBLE = 0x8000'0000;
inline constexpr DWORD WS_DISABLED = 0x4000'0000;
inline constexpr DWORD WS_CHILD = 0x2000'0000;
inline constexpr DWORD WS_POPUP = 0x1000'0000;
inline constexpr DWORD WS_CAPTION = 0x0800'0000;
inline constexpr DWORD WS_SYSMENU = 0x0400'0000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x0200'0000;
inline constexpr DWORD WS_BORDER = 0x0100'0000;
inline constexpr DWORD WS_TABSTOP = 0x0080'0000;
inline constexpr DWORD WS_VSCROLL = 0x0020'0000;
inline constexpr DWORD WS_HSCROLL = 0x0010'0000;
inline constexpr DWORD DS_MODALFRAME = 0x0008'0000;

// Static controls: the kind in the low four bits.
inline constexpr DWORD SS_TYPEMASK = 0x000F;
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BLACKFRAME = 0x0004;
inline constexpr DWORD SS_NOPREFIX = 0x0010;  // "&" is shown, not a mnemonic

// Buttons: the kind in the low four bits.
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_OWNERDRAW = 0x0002;

// Combo boxes: the kind in the low two bits.
inline constexpr DWORD CBS_TYPEMASK = 0x0003;
inline constexpr DWORD CBS_DROPDOWN = 0x0001;      // an edit field and a drop-down list
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0002;  // a drop-down list that shows its selection
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0010;   // the edit field scrolls instead of refusing text

// List boxes.
inline constexpr DWORD LBS_NOTIFY = 0x0001;       // tells the parent of selections and double-clicks
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0002;  // several items, with Shift and Ctrl
