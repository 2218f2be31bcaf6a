#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MessageFilter.h"
#include "platform/files/CStdioFile.h"
#include "platform/menus/MenuTracking.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/shell/DropTarget.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"
#include "tests/support/ListLines.h"
#include "tests/support/TemporaryFolder.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using platform::WindowSystem;


// The calculator window written against the window system's own calls, with the list's text for
// a result: Calculate appends the expression to the results list. A right click on selected lines
// opens the context menu; files dropped on the expression box are calculated line by line; and a
// close request that follows an Escape asks first. Escape is noticed by the message filter, which
// sees the messages of every modal loop for the dialog and its controls.
class CalculatorWindow {
 public:
  CalculatorWindow() {
    s_current = this;
    platform::SetMessageFilterHook([](int code, MSG* message) {
      CalculatorWindow& self = *s_current;
      if (self.m_dialog == 0 || (message->hwnd != self.m_dialog && !IsChild(self.m_dialog, message->hwnd)))
        return FALSE;
      if (message->message == WM_KEYDOWN) {
        self.m_keyDownCodes.push_back(code);
        if (message->wParam == VK_ESCAPE) self.m_escapePressed = true;
      }
      return FALSE;
    });
  }
  ~CalculatorWindow() {
    platform::SetMessageFilterHook(nullptr);
    s_current = nullptr;
  }
  CalculatorWindow(const CalculatorWindow&) = delete;
  CalculatorWindow& operator=(const CalculatorWindow&) = delete;

  int Run(ScriptedInput& script) {
    WindowSystem::the().SetInputSource(&script);
    return DialogBoxIndirectParam(Calculator(), 0, Procedure, 0);
  }

  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  std::vector<std::string> Lines() const { return test::ListLines(Item(IDC_RESULTS)); }
  int SelectedCount() const { return static_cast<int>(SendMessage(Item(IDC_RESULTS), LB_GETSELCOUNT)); }
  const std::vector<std::string>& Questions() const { return m_questions; }
  // The codes of the loops through which the filter handed on key-downs for the dialog.
  const std::vector<int>& KeyDownCodes() const { return m_keyDownCodes; }

 private:
  static BOOL Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    CalculatorWindow& self = *s_current;
    if (message == WM_INITDIALOG) {
      self.m_dialog = dialog;
      self.m_listProcedure = SubclassWindow(GetDlgItem(dialog, IDC_RESULTS), ListProcedure);
      self.m_boxProcedure = SubclassWindow(GetDlgItem(dialog, IDC_EXPRESSION), BoxProcedure);
      DragAcceptFiles(GetDlgItem(dialog, IDC_EXPRESSION), TRUE);
      return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(static_cast<DWORD>(wParam))) {
      case IDC_CALCULATE:
        self.Calculate();
        return TRUE;
      case ID_RESULTS_SELECT_ALL:
        SendDlgItemMessage(dialog, IDC_RESULTS, LB_SELITEMRANGE, TRUE,
                           MAKELONG(0, static_cast<WORD>(SendDlgItemMessage(dialog, IDC_RESULTS, LB_GETCOUNT) - 1)));
        return TRUE;
      case ID_RESULTS_EMPTY:
        SendDlgItemMessage(dialog, IDC_RESULTS, LB_RESETCONTENT);
        return TRUE;
      case IDCANCEL:
        self.Cancel();
        return TRUE;
      default:
        return FALSE;
    }
  }

  void Calculate() {
    std::string text = WindowText(Item(IDC_EXPRESSION));
    if (text.empty()) return;
    SendMessage(Item(IDC_RESULTS), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetWindowText(Item(IDC_EXPRESSION), "");
  }

  void Cancel() {
    if (m_escapePressed) {
      m_escapePressed = false;
      m_questions.push_back("Quit Reckoner?");
      if (MessageBox(m_dialog, "Quit Reckoner?", "Reckoner", MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL) return;
    }
    EndDialog(m_dialog, IDCANCEL);
  }

  static LRESULT ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN && SendMessage(list, LB_GETSELCOUNT) > 0) {
      POINT point = PointFromParam(lParam);
      ClientToScreen(list, &point);
      HMENU menu = LoadMenu(IDR_RESULTS_MENU);
      TrackPopupMenu(GetSubMenu(menu, 0), TPM_RIGHTBUTTON, point.x, point.y, 0, GetParent(list), nullptr);
      DestroyMenu(menu);
    }
    return CallWindowProc(s_current->m_listProcedure, list, message, wParam, lParam);
  }

  static LRESULT BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_DROPFILES) return CallWindowProc(s_current->m_boxProcedure, box, message, wParam, lParam);
    auto drop = reinterpret_cast<HDROP>(wParam);
    for (UINT index = 0; index < DragQueryFile(drop, 0xFFFF, nullptr, 0); ++index) {
      char path[260];
      DragQueryFile(drop, index, path, sizeof path);
      s_current->CalculateFile(box, path);
    }
    DragFinish(drop);
    return 0;
  }

  void CalculateFile(HWND box, const char* path) {
    CStdioFile file;
    if (!file.Open(path, CStdioFile::modeRead | CStdioFile::typeText)) {
      m_questions.push_back("Could not open file");
      MessageBox(box, "Could not open file", nullptr, MB_OK | MB_ICONSTOP);
      return;
    }
    char line[257];
    while (file.ReadString(line, sizeof line)) {
      if (std::strcmp(line, "\n") == 0) continue;
      line[std::strcspn(line, "\n")] = '\0';
      SetWindowText(box, line);
      SendMessage(GetParent(box), WM_COMMAND, IDC_CALCULATE, 0);
    }
  }

  static inline CalculatorWindow* s_current = nullptr;
  HWND m_dialog = 0;
  WNDPROC m_listProcedure = nullptr;
  WNDPROC m_boxProcedure = nullptr;
  bool m_escapePressed = false;
  std::vector<std::string> m_questions;
  std::vector<int> m_keyDownCodes;
};

class MenuQuestionAndDropTest : public HeadlessDesktop {
 protected:
  void SetUp() override {
    HeadlessDesktop::SetUp();
    ASSERT_FALSE(m_root.empty());
  }
  test::TemporaryFolder m_folder{"reckoner-drop"};
  const fs::path m_root = m_folder.Path();
};

// The calculator window opens its context menu, asks its questions and takes dropped files, all
// through the scripted input.
TEST_F(MenuQuestionAndDropTest, TheCalculatorWindowUsesItsMenuItsQuestionsAndDroppedFiles) {
  const fs::path sums = m_root / "my sums \xC3\xA4.txt";
  std::ofstream(sums) << "3*3\r\n\r\n4*4";
  const fs::path missing = m_root / "never there.txt";

  CalculatorWindow calculator;
  std::vector<std::vector<std::string>> lines;
  auto record = [&] { lines.push_back(calculator.Lines()); };
  int selectedAfterSelectAll = 0;
  bool dropped = false;
  std::optional<platform::MessageBoxIcon> dropMessageIcon;
  std::string dropMessageCaption;

  ScriptedInput script;
  script.Type("1+1\n").Type("2+2\n").Then(record);
  // The menu: with a line selected, Select All, then Empty.
  script.ClickItem(IDC_RESULTS, 0).RightClick(IDC_RESULTS).Press('L').Then([&] {
    selectedAfterSelectAll = calculator.SelectedCount();
  });
  script.RightClick(IDC_RESULTS).Press('E').Then(record);
  // A drop of a file of expressions and of one that cannot be opened, whose message is answered
  // inside the drop.
  script
      .Then([&] {
        RECT box = WindowSystem::the().ScreenRect(calculator.Item(IDC_EXPRESSION));
        dropped = platform::DeliverDrop({sums.string(), missing.string()}, {box.left + 1, box.top});
      })
      .Then([&] {
        const platform::MessageBoxState* box = platform::FindMessageBox(GetActiveWindow());
        ASSERT_NE(box, nullptr);
        dropMessageIcon = box->icon;
        dropMessageCaption = WindowText(GetActiveWindow());
      })
      .Press(VK_RETURN)
      .Then(record);
  // Escape asks; Cancel keeps the window, and the next Escape's question is answered with OK.
  script.Press(VK_ESCAPE).Press(VK_ESCAPE).Then(record).Press(VK_ESCAPE).Press(VK_RETURN);

  EXPECT_EQ(calculator.Run(script), IDCANCEL);
  EXPECT_TRUE(script.IsFinished());
  EXPECT_EQ(lines, (std::vector<std::vector<std::string>>{{"1+1", "2+2"}, {}, {"3*3", "4*4"}, {"3*3", "4*4"}}));
  EXPECT_EQ(selectedAfterSelectAll, 2);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(dropMessageIcon, platform::MessageBoxIcon::Stop);
  EXPECT_EQ(dropMessageCaption, "platform_tests");
  EXPECT_EQ(calculator.Questions(),
            (std::vector<std::string>{"Could not open file", "Quit Reckoner?", "Quit Reckoner?"}));
  // The dialog's keys came through its own loop and the menu's; the keys that answered the message
  // boxes were the boxes' own and never reached the dialog's handler.
  const std::vector<int>& codes = calculator.KeyDownCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), MSGF_DIALOGBOX), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), MSGF_MENU), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), MSGF_MESSAGEBOX), codes.end());
}

}  // namespace
}  // namespace test
