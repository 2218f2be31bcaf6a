#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Types.h"
#include "platform/memory/GlobalMemory.h"
#include "platform/base/Handles.h"

// The clipboard of this program. It holds plain text only; the front ends carry that text to and
// from the desktop's or the terminal's clipboard.
inline constexpr UINT CF_TEXT = 1;

// FALSE while the clipboard is open already. `owner` names the window for which it is opened.
BOOL OpenClipboard(HWND owner);
// Frees what the clipboard holds. Needs the clipboard open.
BOOL EmptyClipboard();
// Hands `block` (zero-terminated text) to the clipboard, which owns it from then on and frees it
// when it is emptied. Returns the block, or nullptr when refused: the block then stays the caller's.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// The block the clipboard holds in `format`, still owned by the clipboard; nullptr when none. The
// first call after opening takes in the desktop's current text, if a provider is set and nothing
// was put on the clipboard since it was opened; the block stays the same until it is closed.
HGLOBAL GetClipboardData(UINT format);
// FALSE when the clipboard was not open.
BOOL CloseClipboard();

// For front ends: called with the new text whenever the clipboard is closed after its content
// changed ("" once it holds no text).
using ClipboardListener = std::function<void(const std::string& text)>;
void SetClipboardListener(ClipboardListener listener);
// The text the clipboard holds, up to its first zero byte; nothing when it holds no text.
std::optional<std::string> ClipboardText();
// For front ends: the desktop's clipboard took `text`; the program's clipboard now holds a copy.
// FALSE while a program has the clipboard open.
BOOL ReceiveDesktopClipboardText(const std::string& text);
// For front ends whose desktop does not announce its clipboard's changes: asked for the desktop's
// text whenever a program is about to read the clipboard. Nothing means that the desktop's text
// cannot be had, and the program reads what its clipboard holds. It must not call the clipboard.
using DesktopClipboardProvider = std::function<std::optional<std::string>()>;
void SetClipboardProvider(DesktopClipboardProvider provider);

// For tests: each of the three calls that the copy commands report, and reading, can be made to
// fail.
enum class ClipboardCall { Open, Empty, SetData, GetData };
void SetClipboardCallFails(ClipboardCall call, bool fails);
// For tests: an empty, closed clipboard without listener or provider, where no call fails.
void ResetClipboard();
