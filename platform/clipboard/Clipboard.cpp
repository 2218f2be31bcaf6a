#include "platform/clipboard/Clipboard.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

struct ClipboardState {
  bool open = false;
  HGLOBAL text = nullptr;
  // Set by a change while open, so that the listener hears of each copy once, when it is complete.
  bool changed = false;
  // Set once the desktop's text has been asked for since the clipboard was opened.
  bool providerAsked = false;
  std::array<bool, 4> fails{};
  ClipboardListener listener;
  DesktopClipboardProvider provider;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

bool Fails(ClipboardCall call) { return State().fails[static_cast<std::size_t>(call)]; }

void ReplaceText(HGLOBAL block) {
  ClipboardState& state = State();
  if (state.text != nullptr && state.text != block) FreeOwnedGlobal(state.text);
  state.text = block;
}

// A copy of `text` in a block that the clipboard owns; nullptr when the memory cannot be had.
HGLOBAL CopyToOwnedBlock(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  char* bytes = static_cast<char*>(GlobalLock(block));
  if (bytes == nullptr) return nullptr;
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetGlobalOwner(block, BlockOwner::System);
  return block;
}

void AskProvider(ClipboardState& state) {
  if (std::exchange(state.providerAsked, true) || state.changed || !state.provider) return;
  std::optional<std::string> text = state.provider();
  if (!text) return;
  if (HGLOBAL block = CopyToOwnedBlock(*text)) ReplaceText(block);
}

}  // namespace

BOOL OpenClipboard(HWND /*owner*/) {
  ClipboardState& state = State();
  if (state.open || Fails(ClipboardCall::Open)) return FALSE;
  state.open = true;
  state.changed = false;
  state.providerAsked = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = State();
  if (!state.open || Fails(ClipboardCall::Empty)) return FALSE;
  ReplaceText(nullptr);
  state.changed = true;
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
  ClipboardState& state = State();
  if (!state.open || format != CF_TEXT || Fails(ClipboardCall::SetData)) return nullptr;
  if (!SetGlobalOwner(block, BlockOwner::System)) return nullptr;
  ReplaceText(block);
  state.changed = true;
  return block;
}

HGLOBAL GetClipboardData(UINT format) {
  ClipboardState& state = State();
  if (!state.open || format != CF_TEXT || Fails(ClipboardCall::GetData)) return nullptr;
  AskProvider(state);
  return state.text;
}

BOOL CloseClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  state.open = false;
  // The listener runs after the clipboard is closed, so that it may read or even reopen it.
  if (std::exchange(state.changed, false) && state.listener) state.listener(ClipboardText().value_or(""));
  return TRUE;
}

void SetClipboardListener(ClipboardListener listener) { State().listener = std::move(listener); }

void SetClipboardProvider(DesktopClipboardProvider provider) { State().provider = std::move(provider); }

std::optional<std::string> ClipboardText() {
  HGLOBAL block = State().text;
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (bytes == nullptr) return std::nullopt;
  // A block filled to its end without a terminator still ends at the block's end.
  std::string text(bytes, strnlen(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  return text;
}

BOOL ReceiveDesktopClipboardText(const std::string& text) {
  ClipboardState& state = State();
  if (state.open) return FALSE;
  HGLOBAL block = CopyToOwnedBlock(text);
  if (block == nullptr) return FALSE;
  ReplaceText(block);
  return TRUE;
}

void SetClipboardCallFails(ClipboardCall call, bool fails) { State().fails[static_cast<std::size_t>(call)] = fails; }

void ResetClipboard() {
  ReplaceText(nullptr);
  State() = ClipboardState{};
}
