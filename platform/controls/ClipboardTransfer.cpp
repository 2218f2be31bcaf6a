/*
 * Moves text between a control and the clipboard's memory block: open, work on the locked block,
 * unlock, close.
 */
#include "platform/controls/ClipboardTransfer.h"

#include <cstring>

#include "platform/clipboard/Clipboard.h"

namespace platform {

bool PutTextOnClipboard(HWND owner, std::string_view text) {
  if (!OpenClipboard(owner)) return false;
  HGLOBAL block = nullptr;
  bool placed = false;
  if (EmptyClipboard()) {
    // One byte more than the text, for the terminator: "abc" takes 4.
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (char* bytes = static_cast<char*>(GlobalLock(block))) {
      std::memcpy(bytes, text.data(), text.size());
      bytes[text.size()] = '\0';
      // Unlocked before the hand-over, since the clipboard owns the block once it accepts it.
      GlobalUnlock(block);
      placed = SetClipboardData(CF_TEXT, block) != nullptr;
    }
  }
  // A block the clipboard refused is still ours.
  if (!placed && block != nullptr) GlobalFree(block);
  CloseClipboard();
  return placed;
}

std::optional<std::string> ReadClipboardText(HWND owner) {
  if (!OpenClipboard(owner)) return std::nullopt;
  std::optional<std::string> text;
  HGLOBAL block = GetClipboardData(CF_TEXT);
  if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
    // The block's size bounds the search for a terminator, so text without one ends with the
    // block.
    text.emplace(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

}  // namespace platform
