#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/MessageBoxTypes.h"
#include "platform/base/Messages.h"

// The button sets, in the low four bits of a message box type. Any other value shows OK alone.
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNO = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_TYPEMASK = 0x000F;
// The icons, in the next four bits.
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONMASK = 0x00F0;

// The answers besides IDOK and IDCANCEL.
inline constexpr int IDYES = 3;
inline constexpr int IDNO = 4;

// Shows `text` with the buttons and the icon of `type` and runs the box's modal loop, with the
// owner's window disabled, until a button is chosen; returns its id. Without an icon in `type`,
// OK and OK/Cancel boxes show the exclamation icon, Yes/No and Yes/No/Cancel boxes the question.
// A null caption is the application's name. The focus starts on the first button, which Enter
// presses; Tab moves between the buttons and each button's mnemonic presses it; Escape and Close
// are Cancel, or OK in a box with OK alone, and a Yes/No box cannot be closed without an answer.
// 0 when the input ends before an answer.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace platform {

enum class MessageBoxIcon { Stop, Question, Exclamation };

// What a front end draws of a message box beyond its windows: the box is a dialog whose caption
// is its window text, with a static that shows the text and a push button per answer.
struct MessageBoxState {
  UINT type = MB_OK;  // the icon filled in by the default rule
  MessageBoxIcon icon = MessageBoxIcon::Exclamation;
  RECT iconRect;  // in the box's client coordinates
  HWND text = 0;
  std::vector<HWND> buttons;  // in order; the first is the default
};

// nullptr for a window that is not a message box being shown.
const MessageBoxState* FindMessageBox(HWND window);

}  // namespace platform
