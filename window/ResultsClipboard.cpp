#include <cstring>
#include <vector>

#include "platform/clipboard/Clipboard.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/memory/GlobalMemory.h"
#include "resources/StringTable.h"
#include "window/ReckonerDlg.h"

namespace {

// The clipboard is shared with every other program: whatever happens, it is closed again.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : m_bOpen(::OpenClipboard(owner) != FALSE) {}
  ~OpenedClipboard() { Close(); }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return m_bOpen; }
  void Close() {
    if (m_bOpen) ::CloseClipboard();
    m_bOpen = false;
  }

 private:
  bool m_bOpen;
};

// A movable, shareable block holding `text` and its terminator; nullptr when there is no memory.
HGLOBAL TextBlock(const CString& text) {
  auto size = static_cast<DWORD>(text.GetLength() + 1);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  if (block == nullptr) return nullptr;
  void* bytes = ::GlobalLock(block);
  if (bytes == nullptr) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(bytes, static_cast<LPCSTR>(text), size);
  ::GlobalUnlock(block);
  return block;
}

}  // namespace

void CReckonerDlg::CopyToClipboard(UINT commandId) {
  OpenedClipboard clipboard(m_hWnd);
  if (!clipboard.IsOpen()) {
    ShowMessage(IDS_CLIPBOARD_OPEN, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!::EmptyClipboard()) {
    clipboard.Close();
    ShowMessage(IDS_CLIPBOARD_EMPTY, MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  std::vector<int> selected(static_cast<std::size_t>(std::max(m_lbResults.GetSelCount(), 0)));
  if (!selected.empty()) m_lbResults.GetSelItems(static_cast<int>(selected.size()), selected.data());
  CString text;
  for (int line : selected) {
    CString lineText;
    m_lbResults.GetText(line, lineText);
    if (commandId != ID_RESULTS_COPY) {
      WORD resultPosition = LOWORD(m_lbResults.GetItemData(line));
      if (resultPosition == 0) continue;
      lineText = lineText.Mid(resultPosition);
    }
    text += lineText;
    text += "\r\n";
  }

  HGLOBAL block = TextBlock(text);
  if (block == nullptr) {
    clipboard.Close();
    AfxMessageBox(resources::IDS_OUT_OF_MEMORY, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (::SetClipboardData(CF_TEXT, block) == nullptr) {
    // A block the clipboard did not take is still ours.
    ::GlobalFree(block);
    clipboard.Close();
    ShowMessage(IDS_CLIPBOARD_SET, MB_OK | MB_ICONEXCLAMATION);
  }
}

void CReckonerDlg::OnCopy() { CopyToClipboard(ID_RESULTS_COPY); }
void CReckonerDlg::OnCopyResults() { CopyToClipboard(ID_RESULTS_COPY_RESULTS); }

// A range of lines is given in 16 bits, which would leave every line after 65,535 out; the whole
// list is selected at once instead.
void CReckonerDlg::OnSelectAll() { m_lbResults.SetSel(-1, TRUE); }

void CReckonerDlg::OnEmpty() {
  m_lbResults.ResetContent();
  m_keepResults.ForgetShownLines();
  m_lbResults.SetHorizontalExtent(0);
}
