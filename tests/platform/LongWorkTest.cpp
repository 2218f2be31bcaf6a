/*
 * Checks how the window system behaves while a message handler works for a long time without
 * returning to its loop. The first tests fill the calculator's results list with thousands of
 * lines and watch when the working hook runs: between lines, no sooner than its interval, and not
 * inside an UnshownWork scope. The next test checks that KeepWorking gives up once the input
 * source reports an end request. The last one feeds events straight into a WorkInput, without a
 * window, and checks which of them stop the work and how many are left for later.
 */
#include <chrono>
#include <thread>
#include <vector>

#include "platform/input/WorkInput.h"
#include "platform/shell/DropTarget.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using platform::WindowSystem;
using namespace std::chrono_literals;

class LongWorkTest : public HeadlessDesktop {
 protected:
  // The hooks set here capture locals of the test body by reference. Those are gone by now, so the
  // hook is removed before the base class resets the window system.
  void TearDown() override {
    WindowSystem::the().SetWorkingHook(nullptr, 0ms);
    HeadlessDesktop::TearDown();
  }
};

// Input that counts how often it was asked, from a script.
class CountingInput final : public platform::InputSource {
 public:
  // Keeps only a reference, so the script must outlive this object.
  explicit CountingInput(ScriptedInput& script) : m_script(script) {}
  std::optional<platform::InputEvent> NextEvent() override {
    // Counted before the script answers, so a request that yields no event counts too.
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
  // Falls through to the next line, so the command is still reported as unhandled after the dialog
  // has been told to end.
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) EndDialog(dialog, IDCANCEL);
  if (message != WM_DROPFILES) return FALSE;
  // The loop neither takes input nor calls KeepWorking itself, so the hook can get its turns only
  // from within the sends.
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
  // The drop is built when the script reaches it, because the dialog and its place on the screen
  // exist only once the modal loop runs. This step also sets the handle that the hook and the
  // count afterwards use.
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

  // Stops the test on fewer than two calls, which also keeps the front() calls below off empty
  // vectors.
  ASSERT_GE(linesShown.size(), 2u);
  for (std::size_t call = 1; call < linesShown.size(); ++call) EXPECT_GT(linesShown[call], linesShown[call - 1]);
  EXPECT_LT(linesShown.front(), kLines);
  EXPECT_EQ(listPainted, std::vector<bool>(listPainted.size(), true)) << "every visible window painted first";
  EXPECT_EQ(askedDuring, std::vector<int>(askedDuring.size(), askedDuring.front())) << "no input taken meanwhile";
  EXPECT_EQ(linesAfter, kLines);
}

TEST_F(LongWorkTest, TheHookWaitsForItsInterval) {
  int calls = 0;
  // An hour cannot pass during the test, so a single call would mean that the hook runs at once
  // instead of waiting first.
  WindowSystem::the().SetWorkingHook([&] { ++calls; }, 1h);
  RecordingDialog dialog;
  dialog.Create();
  for (int line = 0; line < kLines; ++line)
    SendMessage(dialog.Item(IDC_RESULTS), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1+1 = 2"));
  EXPECT_EQ(calls, 0);
}

TEST_F(LongWorkTest, WorkThatMustNotBeSeenShowsNothingAndTheIntervalStartsAfterIt) {
  int calls = 0;
  RecordingDialog dialog;
  dialog.Create();
  auto addLines = [&] {
    for (int line = 0; line < kLines; ++line)
      SendMessage(dialog.Item(IDC_RESULTS), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1+1 = 2"));
    KeepWorking();
  };
  WindowSystem::the().SetWorkingHook([&] { ++calls; }, 0ms);
  {
    // The scopes nest: after the inner one ends, the second batch of lines must still leave the
    // hook uncalled because the outer one is open.
    WindowSystem::UnshownWork outer;
    {
      WindowSystem::UnshownWork inner;
      addLines();
    }
    addLines();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(WindowSystem::the().IsInvalid(dialog.Item(IDC_RESULTS))) << "not painted for the hook";
  }
  addLines();
  EXPECT_GT(calls, 0);

  calls = 0;
  WindowSystem::the().SetWorkingHook([&] { ++calls; }, 100ms);
  {
    WindowSystem::UnshownWork unshown;
    // Sleeps past the 100 ms interval, so an interval counted from SetWorkingHook would already be
    // over and the next lines would call the hook.
    std::this_thread::sleep_for(120ms);
  }
  addLines();
  EXPECT_EQ(calls, 0) << "the interval counts from the end of the unshown work";
}

// Asked to end from outside, the program stops its long work at the next step, with no look at
// the input first: a message box of the work may have taken the close request as its own.
TEST_F(LongWorkTest, AnEndRequestedStopsTheWorkAtOnce) {
  class EndingInput final : public platform::InputSource {
   public:
    std::optional<platform::InputEvent> NextEvent() override { return std::nullopt; }
    bool EndRequested() const override { return ending; }
    bool ending = false;
  } input;
  WindowSystem::the().SetInputSource(&input);
  EXPECT_TRUE(KeepWorking());
  input.ending = true;
  EXPECT_FALSE(KeepWorking());
  // Asking again gives the same answer: the end request is not used up by the first refusal.
  EXPECT_FALSE(KeepWorking());
  // The input is a local of this test, so it is detached before it goes out of scope.
  WindowSystem::the().SetInputSource(nullptr);
}

// What the user does during long work: Escape stops it and is used up, a close request stops it
// and waits with the rest for the next loop, in order.
TEST(WorkInputTest, EscapeAndCloseRequestsStopTheWorkAndTheRestWaits) {
  using platform::FrameCommand;
  using platform::KeyPress;
  using platform::KeyRelease;
  // One case: altDown is passed unchanged with each event, stops has one answer per event, and
  // held counts what remains afterwards. In "escape", three events go in and the Escape press is
  // used up, leaving the 7 and the Escape release, so held is 2. In "escape-after-alt-released",
  // altDown stays true, yet the held release of Alt outweighs it and Escape stops the work.
  struct Row {
    const char* id;
    bool altDown;
    std::vector<platform::InputEvent> events;
    std::vector<bool> stops;
    std::size_t held;
  } rows[] = {
      {"escape", false, {KeyPress{'7', '7'}, KeyPress{VK_ESCAPE, 0x1B}, KeyRelease{VK_ESCAPE}}, {false, true, false}, 2},
      {"frame-close", false, {FrameCommand{SC_MINIMIZE}, FrameCommand{SC_CLOSE}}, {false, true}, 2},
      {"alt-f4", false, {KeyPress{VK_MENU, 0}, KeyPress{VK_F4, 0}}, {false, true}, 2},
      {"f4-alone", false, {KeyPress{VK_F4, 0}}, {false}, 1},
      {"alt-held-before-the-work", true, {KeyPress{VK_F4, 0}}, {true}, 1},
      {"alt-escape-is-no-stop", false, {KeyPress{VK_MENU, 0}, KeyPress{VK_ESCAPE, 0x1B}}, {false, false}, 2},
      {"escape-after-alt-released", true, {KeyRelease{VK_MENU}, KeyPress{VK_ESCAPE, 0x1B}}, {false, true}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    platform::WorkInput input;
    std::vector<bool> stops;
    for (const platform::InputEvent& event : row.events) stops.push_back(input.Hold(event, row.altDown));
    EXPECT_EQ(stops, row.stops);
    std::size_t held = 0;
    while (input.Next()) ++held;
    EXPECT_EQ(held, row.held);
  }
}

}  // namespace
}  // namespace test
