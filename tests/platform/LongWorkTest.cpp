#include <chrono>
#include <vector>

#include "platform/shell/DropTarget.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using platform::WindowSystem;
using namespace std::chrono_literals;

class LongWorkTest : public HeadlessDesktop {
 protected:
  void TearDown() override {
    WindowSystem::the().SetWorkingHook(nullptr, 0ms);
    HeadlessDesktop::TearDown();
  }
};

// Input that counts how often it was asked, from a script.
class CountingInput final : public platform::InputSource {
 public:
  explicit CountingInput(ScriptedInput& script) : m_script(script) {}
  std::optional<platform::InputEvent> NextEvent() override {
    ++asked;
    return m_script.NextEvent();
  }
  int asked = 0;

 private:
  ScriptedInput& m_script;
};

constexpr int kLines = 5000;

// A drop of "a long file": every line goes into the results list inside the handling of the drop.
BOOL CalculateADrop(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    DragAcceptFiles(dialog, TRUE);
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  if (message != WM_DROPFILES) return FALSE;
  for (int line = 0; line < kLines; ++line)
    SendDlgItemMessage(dialog, IDC_RESULTS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1+1 = 2"));
  return TRUE;
}

TEST_F(LongWorkTest, TheHookShowsTheListGrowingWhileTheInputWaits) {
  HWND dialog = 0;
  std::vector<LRESULT> linesShown;
  std::vector<bool> listPainted;
  std::vector<int> askedDuring;
  LRESULT linesAfter = 0;
  ScriptedInput script;
  CountingInput input(script);
  script
      .EventsFrom([&]() -> std::vector<platform::InputEvent> {
        dialog = GetActiveWindow();
        RECT rect = WindowSystem::the().ScreenRect(dialog);
        return {platform::FileDrop{{"/tmp/long.txt"}, {rect.left + 2, rect.bottom - 2}, {}}};
      })
      .Then([&] { linesAfter = SendDlgItemMessage(dialog, IDC_RESULTS, LB_GETCOUNT); })
      .Press(VK_ESCAPE);
  WindowSystem::the().SetWorkingHook(
      [&] {
        HWND list = GetDlgItem(dialog, IDC_RESULTS);
        linesShown.push_back(SendMessage(list, LB_GETCOUNT));
        listPainted.push_back(!WindowSystem::the().IsInvalid(list));
        askedDuring.push_back(input.asked);
      },
      0ms);
  WindowSystem::the().SetInputSource(&input);
  EXPECT_EQ(DialogBoxIndirectParam(Calculator(), 0, CalculateADrop, 0), IDCANCEL);

  ASSERT_GE(linesShown.size(), 2u);
  for (std::size_t call = 1; call < linesShown.size(); ++call) EXPECT_GT(linesShown[call], linesShown[call - 1]);
  EXPECT_LT(linesShown.front(), kLines);
  EXPECT_EQ(listPainted, std::vector<bool>(listPainted.size(), true)) << "every visible window painted first";
  EXPECT_EQ(askedDuring, std::vector<int>(askedDuring.size(), askedDuring.front())) << "no input taken meanwhile";
  EXPECT_EQ(linesAfter, kLines);
}

TEST_F(LongWorkTest, TheHookWaitsForItsInterval) {
  int calls = 0;
  WindowSystem::the().SetWorkingHook([&] { ++calls; }, 1h);
  RecordingDialog dialog;
  dialog.Create();
  for (int line = 0; line < kLines; ++line)
    SendMessage(dialog.Item(IDC_RESULTS), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1+1 = 2"));
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace test
