/*
 * Delivers file drops to the windows of a headless calculator dialog and checks which window gets
 * them, with which paths and point, and what the sender is told. DropRecorder replaces the
 * procedure of a chosen window, turns on its acceptance of files and stores the content of the
 * drops that arrive. The tests then call DeliverDrop with a screen point or feed a FileDrop
 * through scripted input. The recorder has to be created after the windows exist and to go before
 * they do, since it subclasses them and puts their procedures back.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/messagebox/MessageBox.h"
#include "platform/shell/DropTarget.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using platform::DeliverDrop;
using platform::WindowSystem;

// What one window saw of a drop while it handled WM_DROPFILES.
struct Received {
  int id;  // the receiving window's control id, 0 for the dialog
  std::vector<std::string> paths;
  POINT point;
};

// The windows of the calculator that a test lets take drops record each drop they get; unless
// told to leave it, they finish it as the expression box does.
class DropRecorder {
 public:
  // A window procedure gets no object passed to it, so the recorder enters itself in s_current for
  // Procedure to find. One recorder at a time can live: a second would take over the messages of
  // the first.
  explicit DropRecorder(HWND dialog) : m_dialog(dialog) { s_current = this; }
  ~DropRecorder() {
    for (const auto& [window, previous] : m_procedures) SubclassWindow(window, previous);
    s_current = nullptr;
  }
  DropRecorder(const DropRecorder&) = delete;
  DropRecorder& operator=(const DropRecorder&) = delete;

  void Accept(int id) {
    HWND window = id == 0 ? m_dialog : GetDlgItem(m_dialog, id);
    // The replaced procedure is kept together with its window, for passing on other messages and
    // for the destructor.
    m_procedures.push_back({window, SubclassWindow(window, Procedure)});
    DragAcceptFiles(window, TRUE);
  }
  void LeaveUnfinished() { m_finish = false; }

  const std::vector<Received>& Drops() const { return m_drops; }
  HDROP LastDrop() const { return m_lastDrop; }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DropRecorder& self = *s_current;
    if (message == WM_DROPFILES) {
      auto drop = reinterpret_cast<HDROP>(wParam);
      Received received{GetDlgCtrlID(window), {}, {}};
      for (UINT index = 0; index < DragQueryFile(drop, 0xFFFF, nullptr, 0); ++index) {
        char path[260];
        DragQueryFile(drop, index, path, sizeof path);
        received.paths.push_back(path);
      }
      POINT point;
      DragQueryPoint(drop, &point);
      received.point = {point.x, point.y};
      self.m_drops.push_back(received);
      self.m_lastDrop = drop;
      // Paths and point are copied out before this, because a finished drop answers no more
      // queries.
      if (self.m_finish) DragFinish(drop);
      return 0;
    }
    for (const auto& [handle, previous] : self.m_procedures) {
      if (handle == window) return CallWindowProc(previous, window, message, wParam, lParam);
    }
    return 0;
  }

  static inline DropRecorder* s_current = nullptr;
  HWND m_dialog;
  std::vector<std::pair<HWND, WNDPROC>> m_procedures;
  std::vector<Received> m_drops;
  HDROP m_lastDrop = nullptr;
  bool m_finish = true;
};

using DropTargetTest = HeadlessDesktop;

POINT CenterOf(HWND window) {
  RECT rect = WindowSystem::the().ScreenRect(window);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The window under the point, or its nearest ancestor that takes files
TEST_F(DropTargetTest, ADropReachesTheNearestWindowThatTakesFiles) {
  const std::vector<std::string> paths = {"/home/user/my sums.txt", "/home/user/\xC3\xA4rger.txt", "/tmp/b"};
  struct Row {
    const char* id;
    std::vector<int> accepting;
    std::vector<int> withdrawn;
    int droppedOn;
    std::optional<int> receiver;
  };
  // With just the box accepting, a drop on Cancel goes to nobody: the search climbs from Cancel to
  // the dialog and does not look at siblings.
  const Row rows[] = {
      {"on-the-box", {IDC_EXPRESSION}, {}, IDC_EXPRESSION, IDC_EXPRESSION},
      {"on-a-child-of-the-dialog", {0}, {}, IDCANCEL, 0},
      {"the-nearest-of-two", {0, IDC_EXPRESSION}, {}, IDC_EXPRESSION, IDC_EXPRESSION},
      {"a-sibling-takes-none", {IDC_EXPRESSION}, {}, IDCANCEL, std::nullopt},
      {"nobody-takes-files", {}, {}, IDC_EXPRESSION, std::nullopt},
      {"withdrawn", {IDC_EXPRESSION}, {IDC_EXPRESSION}, IDC_EXPRESSION, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // The rows share one test, so the desktop is cleared here to keep the windows of the row
    // before out of this one.
    WindowSystem::the().Reset();
    RecordingDialog dialog;
    dialog.Create();
    DropRecorder recorder(dialog.Handle());
    for (int id : row.accepting) recorder.Accept(id);
    for (int id : row.withdrawn) DragAcceptFiles(dialog.Item(id), FALSE);
    POINT at = CenterOf(dialog.Item(row.droppedOn));

    EXPECT_EQ(platform::AcceptsDrop(at), row.receiver.has_value());
    EXPECT_EQ(DeliverDrop(paths, at), row.receiver.has_value());
    if (!row.receiver) {
      EXPECT_TRUE(recorder.Drops().empty());
      continue;
    }
    ASSERT_EQ(recorder.Drops().size(), 1u) << "handled before the call returned";
    const Received& received = recorder.Drops().front();
    EXPECT_EQ(received.id, *row.receiver);
    EXPECT_EQ(received.paths, paths);
    HWND target = *row.receiver == 0 ? dialog.Handle() : dialog.Item(*row.receiver);
    // The receiver sees the point in its own client coordinates, so the screen point is converted
    // for the window that took the drop.
    POINT client = at;
    ScreenToClient(target, &client);
    EXPECT_EQ(received.point, client);
  }
}

TEST_F(DropTargetTest, ADropIsReleasedEvenWhenItsWindowLeavesItUnfinished) {
  RecordingDialog dialog;
  dialog.Create();
  DropRecorder recorder(dialog.Handle());
  recorder.Accept(IDC_EXPRESSION);
  recorder.LeaveUnfinished();
  EXPECT_TRUE(DeliverDrop({"/tmp/a.txt"}, CenterOf(dialog.Item(IDC_EXPRESSION))));
  // The recorder kept the handle without finishing it; a count of 0 shows that DeliverDrop has
  // released the drop by the time it returns.
  EXPECT_EQ(DragQueryFile(recorder.LastDrop(), 0xFFFF, nullptr, 0), 0u);
}

// While a message box is open over it the window takes no input, drops included.
TEST_F(DropTargetTest, NoDropReachesAWindowBehindAModalBox) {
  RecordingDialog dialog;
  dialog.Create();
  DropRecorder recorder(dialog.Handle());
  recorder.Accept(IDC_EXPRESSION);
  // The left end of the box, which the message box centred over the dialog leaves uncovered.
  RECT box = WindowSystem::the().ScreenRect(dialog.Item(IDC_EXPRESSION));
  POINT at{box.left + 1, box.top};
  // Empty until the scripted step runs, so the comparison with false also fails if the step was
  // skipped.
  std::optional<bool> deliveredDuringTheBox;
  ScriptedInput script;
  script
      .Then([&] {
        ASSERT_EQ(WindowFromPoint(at), dialog.Item(IDC_EXPRESSION));
        EXPECT_FALSE(platform::AcceptsDrop(at));
        deliveredDuringTheBox = DeliverDrop({"/tmp/during.txt"}, at);
      })
      .Press(VK_RETURN);
  WindowSystem::the().SetInputSource(&script);
  MessageBox(dialog.Handle(), "Could not open file", nullptr, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(deliveredDuringTheBox, false);
  EXPECT_TRUE(DeliverDrop({"/tmp/after.txt"}, at));
  ASSERT_EQ(recorder.Drops().size(), 1u);
  EXPECT_EQ(recorder.Drops().front().paths, std::vector<std::string>{"/tmp/after.txt"});
}

// A drop that comes in as input tells the front end whether it was delivered
TEST_F(DropTargetTest, ADroppedInputEventReportsWhetherAWindowTookIt) {
  RecordingDialog dialog;
  // Optional because the dialog's windows exist only once Run is under way: the first step creates
  // the recorder, and the step before Escape drops it while the windows are still there.
  std::optional<DropRecorder> recorder;
  std::vector<bool> results;
  std::vector<std::size_t> dropsWhenTold;
  // Notes the number of recorded drops at the moment of the report. The accepted drop is already
  // counted then, giving 1; the refused one on Cancel adds nothing, so it is 1 again.
  auto told = [&](bool delivered) {
    results.push_back(delivered);
    dropsWhenTold.push_back(recorder->Drops().size());
  };
  // Built when the script reaches it, since the centre of a control cannot be asked for before the
  // dialog is open.
  auto drop = [&](int id) {
    return std::vector<platform::InputEvent>{platform::FileDrop{{"/tmp/a.txt"}, CenterOf(dialog.Item(id)), told}};
  };
  ScriptedInput script;
  script
      .Then([&] {
        recorder.emplace(dialog.Handle());
        recorder->Accept(IDC_EXPRESSION);
      })
      .EventsFrom([&] { return drop(IDC_EXPRESSION); })
      .EventsFrom([&] { return drop(IDCANCEL); })
      .Then([&] { recorder.reset(); })
      .Press(VK_ESCAPE);
  dialog.Run(script);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(dropsWhenTold, (std::vector<std::size_t>{1, 1})) << "told once the drop was handled";
}

}  // namespace
}  // namespace test
