#include <string>

#include "inputbox/DroppedFileReader.h"
#include "inputbox/DroppedLines.h"
#include "inputbox/ExpressionComboBox.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/files/CStdioFile.h"
#include "platform/framework/AfxMessageBox.h"
#include "resources/ResourceIds.h"

namespace {

constexpr UINT kCountQuery = 0xFFFF;

// Whatever way the handling of a drop ends, a read error's exception included, the drop is
// released.
class DropRelease {
 public:
  explicit DropRelease(HDROP drop) : m_drop(drop) {}
  ~DropRelease() { DragFinish(m_drop); }
  DropRelease(const DropRelease&) = delete;
  DropRelease& operator=(const DropRelease&) = delete;

 private:
  HDROP m_drop;
};

// The whole path, however long: a path cut to a fixed buffer could name another file.
std::string DroppedPath(HDROP drop, UINT index) {
  UINT length = DragQueryFile(drop, index, nullptr, 0);
  std::string path(length, '\0');
  if (length > 0) DragQueryFile(drop, index, path.data(), length + 1);
  return path;
}

}  // namespace

void CExpressionComboBox::OnDropFiles(HDROP drop) {
  DropRelease release(drop);
  UINT count = DragQueryFile(drop, kCountQuery, nullptr, 0);
  for (UINT index = 0; index < count; ++index) {
    if (!CalculateFile(DroppedPath(drop, index))) break;
  }
}

BOOL CExpressionComboBox::CalculateFile(const std::string& path) {
  CStdioFile file;
  // A pipe or a device may never end, and no input would be handled until it did.
  if (!file.Open(path.c_str(), CStdioFile::modeRead | CStdioFile::typeText) || !file.IsRegularFile()) {
    AfxMessageBox(IDS_CANNOT_OPEN_FILE, MB_OK | MB_ICONSTOP);
    return TRUE;
  }
  // Escape or a close request stops the drop after the line being calculated, and the file stops
  // being read on: a line that never ends (a sparse file holds gigabytes of NUL bytes and no line
  // feed) is skipped a buffer at a time, with a look at the user's input before each.
  file.SetBeforeRead([] { return KeepWorking() != FALSE; });
  DroppedFileReader reader(file);
  DroppedLines lines;
  // The screen may be shown while the parent calculates what was sent (each message it sends can
  // show it): the same lines must not be handed over again from inside.
  bool sending = false;
  auto send = [&](WPARAM mode) {
    sending = true;
    auto taken = static_cast<std::size_t>(GetParent()->SendMessage(WM_CALCULATE_LINES, mode, reinterpret_cast<LPARAM>(&lines)));
    sending = false;
    return taken;
  };
  // What was gathered is calculated however the reading ends, a read error's exception included,
  // as each line was before the next was read.
  auto calculateGathered = [&] {
    if (lines.Count() == 0) return TRUE;
    // A line not taken (the results list is full, and the user has been told once) stands in the
    // box: no later line would be taken either.
    BOOL all = send(0) == lines.Count();
    lines.Clear();
    return all;
  };
  // The screen shown during the drop shows every line read so far, as when each was calculated
  // at once; lines that cannot all be taken wait for the road above, which tells the user.
  platform::WindowSystem::HeldWork held([&] {
    if (lines.Count() > 0 && !sending && send(kAllOrNone) > 0) lines.Clear();
  });
  std::string text;
  try {
    while (reader.NextText(text) && KeepWorking()) {
      lines.Add(text);
      if (lines.IsFull() && !calculateGathered()) return FALSE;
    }
  } catch (...) {
    calculateGathered();
    throw;
  }
  if (!calculateGathered()) return FALSE;
  file.Close();
  return KeepWorking();
}
