#include "frontends/terminal/render/ScreenRenderer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/TerminalLoop.h"
#include "frontends/terminal/text/DisplayText.h"
#include "platform/menus/MenuTracking.h"
#include "platform/messagebox/MessageBox.h"
#include "resources/ProgramResources.h"
#include "resources/ResourceIds.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {
namespace {

using terminal::Cell;
using terminal::CellGrid;
using terminal::Charset;
using terminal::Tone;

// The program's windows on a terminal of 80 x 24 cells, drawn as the terminal front end draws them.
class ScreenRendererTest : public HeadlessDesktop {
 protected:
  void SetUp() override {
    // The C.UTF-8 locale may be absent on a system; then the fixture stops here and the test body
    // does not run.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    platform::RegisterResources(resources::ProgramResources());
    platform::WindowSystem::the().Reset(terminal::TerminalMetrics({80, 24}), &m_measurer);
  }
  void TearDown() override {
    HeadlessDesktop::TearDown();
    // setlocale acts on the whole process, so the C locale is put back for the tests that follow.
    std::setlocale(LC_CTYPE, "C");
  }

  // Each call fills a grid of its own, so an earlier snapshot stays as it was when the focus or
  // selection changes later.
  static CellGrid Draw(Charset charset = Charset::Utf8) {
    CellGrid grid(80, 24, charset);
    terminal::DrawScreen(grid);
    return grid;
  }

  // The window system receives the address of this object, so it has to stay alive through
  // TearDown.
  terminal::TerminalTextMeasurer m_measurer{Charset::Utf8};
};

// Sizes are in cells and the division rounds down. The calculator, 69 by 19 cells, goes to column
// (80 - 69) / 2 = 5 and row (24 - 19) / 2 = 2.
void Centre(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MoveWindow(window, (80 - RectWidth(rect)) / 2, (24 - RectHeight(rect)) / 2, RectWidth(rect), RectHeight(rect), TRUE);
}

// The cell where `text` begins on the screen.
std::optional<POINT> Find(const CellGrid& grid, std::string_view text) {
  // Rows are searched from the top, so a text that occurs twice gives its upper place, and a text
  // broken over two rows is not found.
  for (int y = 0; y < grid.Height(); ++y) {
    std::string row;
    // Maps each byte of the row to its cell. A frame character takes three bytes in UTF-8 but one
    // cell, so the byte offset from find would lie too far right as a column.
    std::vector<int> columns;
    for (int x = 0; x < grid.Width(); ++x) {
      columns.insert(columns.end(), grid.At(x, y).text.size(), x);
      row += grid.At(x, y).text;
    }
    if (std::size_t at = row.find(text); at != std::string::npos) return POINT{columns[at], y};
  }
  return std::nullopt;
}

// Looks at the tone as well as the text: the question mark in "Quit Reckoner?" must not pass for
// the message box's icon.
bool HasSymbol(const CellGrid& grid, std::string_view text) {
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      if (grid.At(x, y).tone == Tone::Symbol && grid.At(x, y).text == text) return true;
    }
  }
  return false;
}

// A missing text gives Tone::Desktop, so a check for another tone fails in the ordinary way
// instead of reading an empty optional.
Tone ToneAt(const CellGrid& grid, std::string_view text) {
  std::optional<POINT> at = Find(grid, text);
  return at ? grid.At(at->x, at->y).tone : Tone::Desktop;
}

// The picture begins with the line break after the opening bracket, which ends the empty row 0.
// Rows carry no trailing blanks, and the empty ones above and below the window count towards the
// 24.
constexpr const char* kCalculatorWindow = R"(

     ╔═══════════════════════════════════════════════════════════════════╗
     ║[▬]                          Reckoner                           [▼]║
     ║  Results:                                           Output:       ║
     ║  1+1 = 2                                          ▲ Normal     ▼  ║
     ║  2+1 = 3                                          █               ║
     ║  3+1 = 4                                          ░               ║
     ║  4+1 = 5                                          ░               ║
     ║  5+1 = 6                                          ░ Goniometric:  ║
     ║  6+1 = 7                                          ░ Degrees    ▼  ║
     ║  7+1 = 8                                          ░               ║
     ║  8+1 = 9                                          ▼               ║
     ║                                                                   ║
     ║  Calculation:                                                     ║
     ║  2*SIN(30)                                                     ▼  ║
     ║                                                                   ║
     ║                                                                   ║
     ║    [  Calculate   ]     [     Exit     ]     [     Help      ]    ║
     ║                                                                   ║
     ╚═══════════════════════════════════════════════════════════════════╝



)";

// The calculator's window as the program fills it, with ten results and an expression typed.
class CalculatorWindow : public ScreenRendererTest {
 protected:
  void SetUp() override {
    ScreenRendererTest::SetUp();
    Centre(m_dialog.Create());
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i) lines.push_back(std::to_string(i) + "+1 = " + std::to_string(i + 1));
    AddItems(Item(IDC_RESULTS), LB_ADDSTRING, lines);
    AddItems(Item(IDC_OUTPUT), CB_ADDSTRING, {"Normal", "Scientific", "Hexadec.", "Binary"});
    AddItems(Item(IDC_GONIOMETRIC), CB_ADDSTRING, {"Degrees", "Radials", "Gradients"});
    // Selects the first entries, Normal and Degrees, which the picture shows in the two boxes.
    SendMessage(Item(IDC_OUTPUT), CB_SETCURSEL, 0, 0);
    SendMessage(Item(IDC_GONIOMETRIC), CB_SETCURSEL, 0, 0);
    SetWindowText(Item(IDC_EXPRESSION), "2*SIN(30)");
  }
  HWND Item(int id) const { return m_dialog.Item(id); }

  RecordingDialog m_dialog;
};

// Two of the ten results stay out of view, and the scroll bar stands beside the eight that fit.
TEST_F(CalculatorWindow, FitsEightyByTwentyFourWithEightLinesOfResults) {
  EXPECT_EQ(Draw().Rows(), kCalculatorWindow);
}

TEST_F(CalculatorWindow, FramesAreAsciiOutsideUtf8) {
  CellGrid grid = Draw(Charset::Ascii);
  EXPECT_TRUE(Find(grid, "+=====")) << grid.Rows();
  EXPECT_TRUE(Find(grid, "|[-]")) << grid.Rows();
  EXPECT_TRUE(Find(grid, "Normal     v")) << grid.Rows();
}

// Which control has the focus, which button is the default, what is selected and where the caret
// stands, each told apart in the cells.
TEST_F(CalculatorWindow, ShowsFocusDefaultSelectionAndCaret) {
  CellGrid start = Draw();
  // The whole set of marks is compared here: the first letter of the label is underlined and
  // nothing else. The button checks below test the bold bit alone.
  EXPECT_EQ(start.At(Find(start, "Results:")->x, Find(start, "Results:")->y).marks, terminal::kUnderline);
  EXPECT_TRUE(start.At(Find(start, "Calculate")->x, Find(start, "Calculate")->y).marks & terminal::kBold);
  EXPECT_FALSE(start.At(Find(start, "Exit")->x, Find(start, "Exit")->y).marks & terminal::kBold);
  EXPECT_EQ(ToneAt(start, "Exit"), Tone::Face);

  // The focus in the expression box: its selection highlighted, the caret the terminal's cursor.
  SetFocus(Item(IDC_EXPRESSION));
  // The selection runs from 2 up to but not including 5, which is SIN in 2*SIN(30). Cells 2 to 4
  // are therefore highlighted, while cell 5, the opening bracket, is plain and holds the caret.
  SendMessage(Item(IDC_EXPRESSION), CB_SETEDITSEL, 0, MAKELONG(2, 5));
  CellGrid editing = Draw();
  POINT text = *Find(editing, "2*SIN(30)");
  EXPECT_EQ(editing.At(text.x + 1, text.y).tone, Tone::Field);
  EXPECT_EQ(editing.At(text.x + 2, text.y).tone, Tone::Selected);
  EXPECT_EQ(editing.At(text.x + 4, text.y).tone, Tone::Selected);
  EXPECT_EQ(editing.At(text.x + 5, text.y).tone, Tone::Field);
  EXPECT_EQ(editing.cursor, (POINT{text.x + 5, text.y}));

  // The focus on Exit: it becomes the default and shows its label highlighted, with the cursor on it.
  SetFocus(Item(IDCANCEL));
  CellGrid onExit = Draw();
  EXPECT_EQ(ToneAt(onExit, "Exit"), Tone::Selected);
  EXPECT_TRUE(onExit.At(Find(onExit, "Exit")->x, Find(onExit, "Exit")->y).marks & terminal::kBold);
  EXPECT_FALSE(onExit.At(Find(onExit, "Calculate")->x, Find(onExit, "Calculate")->y).marks & terminal::kBold);
  EXPECT_EQ(onExit.cursor, Find(onExit, "Exit"));

  // The focus in the list: the selected lines highlighted, the caret line underlined and the cursor
  // at its start.
  SetFocus(Item(IDC_RESULTS));
  // List indexes start at 0, so 2 and 4 are the lines "3+1 = 4" and "5+1 = 6". The caret goes to
  // 3, an unselected line between them, to show that caret and selection are drawn independently.
  SendMessage(Item(IDC_RESULTS), LB_SETSEL, TRUE, 2);
  SendMessage(Item(IDC_RESULTS), LB_SETSEL, TRUE, 4);
  SendMessage(Item(IDC_RESULTS), LB_SETCARETINDEX, 3, 0);
  CellGrid listing = Draw();
  EXPECT_EQ(ToneAt(listing, "3+1 = 4"), Tone::Selected);
  EXPECT_EQ(ToneAt(listing, "4+1 = 5"), Tone::Field);
  EXPECT_EQ(ToneAt(listing, "5+1 = 6"), Tone::Selected);
  EXPECT_TRUE(listing.At(Find(listing, "4+1 = 5")->x, Find(listing, "4+1 = 5")->y).marks & terminal::kUnderline);
  EXPECT_EQ(listing.cursor, Find(listing, "4+1 = 5"));
}

// On every depth of colour and in both palettes, cell by cell: the face, the fields, the
// selection, the focus, the default button, a greyed button and the scroll bar each look their own,
// and every one is readable. A bold black would show as grey on many terminals of sixteen colours
// or fewer, the default button greyed with it.
TEST_F(CalculatorWindow, EveryDepthTellsTheStatesApartCellByCell) {
  using terminal::ColorDepth;
  using terminal::Look;
  using terminal::Palette;
  SendMessage(Item(IDC_RESULTS), LB_SETSEL, TRUE, 2);
  EnableWindow(Item(ID_HELP), FALSE);
  SetFocus(Item(IDC_RESULTS));
  CellGrid listFocused = Draw();
  // A focused button becomes the default: the focus is shown on another grid.
  SetFocus(Item(IDCANCEL));
  CellGrid exitFocused = Draw();
  auto cellOf = [&](std::string_view text, int offset = 1, const CellGrid* grid = nullptr) {
    if (!grid) grid = &listFocused;
    std::optional<POINT> at = Find(*grid, text);
    EXPECT_TRUE(at) << text << "\n" << grid->Rows();
    return at ? grid->At(at->x + offset, at->y) : Cell{};
  };
  const struct {
    const char* state;
    Cell cell;
  } states[] = {
      {"face", cellOf("Results:")},
      {"list", cellOf("2+1 = 3")},
      {"expression box", cellOf("2*SIN(30)")},
      {"selection", cellOf("3+1 = 4")},
      {"focus", cellOf("Exit", 1, &exitFocused)},
      {"default button", cellOf("Calculate")},
      {"greyed button", cellOf("Help")},
      {"scroll bar", cellOf("░", 0)},
  };
  ASSERT_EQ(states[7].cell.tone, Tone::ScrollBar) << listFocused.Rows();
  // The pairs that must differ; the list and the box are both fields, the focus and the selection
  // both highlighted, the face and the scroll bar alike where the bar stands on a field.
  const std::pair<int, int> apart[] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {0, 3}, {0, 5}, {0, 6}, {5, 6},
                                       {1, 6}, {4, 5}, {1, 7}};
  for (ColorDepth depth : {ColorDepth::Eight, ColorDepth::Sixteen, ColorDepth::Full}) {
    for (Palette palette : {Palette::Light, Palette::Dark}) {
      SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << ", palette " << static_cast<int>(palette));
      for (const auto& state : states) {
        Look look = terminal::LookOf(state.cell, depth, palette);
        EXPECT_NE(look.foreground, look.background) << state.state;
        EXPECT_FALSE(depth != ColorDepth::Full && look.bold && look.foreground == 0) << state.state << " is bold black";
      }
      for (auto [first, second] : apart) {
        EXPECT_NE(terminal::LookOf(states[first].cell, depth, palette), terminal::LookOf(states[second].cell, depth, palette))
            << states[first].state << " and " << states[second].state;
      }
    }
  }
}

// Text from the user never reaches the terminal as it is: an Escape and other control bytes show
// as their pictures, in the cell where they stand.
TEST_F(CalculatorWindow, ShowsUnsafeTextAsReplacements) {
  // The literal is split after \x07 because a hex escape takes every hex digit that follows and
  // would swallow the 1. Index 0 puts the line at the top of the list.
  SendMessage(Item(IDC_RESULTS), LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("\x1b[2J\x07" "1 = 1"));
  // The bytes c2 9b are the UTF-8 form of the control character U+009B, and ff is never valid in
  // UTF-8. Each must become one replacement character.
  SetWindowText(Item(IDC_EXPRESSION), "\xc2\x9b" "31m\xff");
  CellGrid grid = Draw();
  EXPECT_TRUE(Find(grid, "\u241b[2J\u24071 = 1")) << grid.Rows();
  EXPECT_TRUE(Find(grid, "\ufffd" "31m\ufffd")) << grid.Rows();
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      // The cast matters where char is signed: bytes of multibyte characters would be negative and
      // fail the comparison.
      for (char byte : grid.At(x, y).text) ASSERT_GE(static_cast<unsigned char>(byte), 0x20) << x << "," << y;
    }
  }
}

// A dropped list covers the windows below the box.
TEST_F(CalculatorWindow, DrawsADroppedListAboveTheWindows) {
  SetFocus(Item(IDC_OUTPUT));
  SendMessage(Item(IDC_OUTPUT), CB_SHOWDROPDOWN, TRUE, 0);
  CellGrid grid = Draw();
  POINT box = *Find(grid, "Normal");
  EXPECT_EQ(ToneAt(grid, "Scientific"), Tone::Field);
  // The list opens directly under the box, and its first row is the selected Normal. Find returns
  // the box's own text because that stands higher.
  EXPECT_EQ(grid.cursor, (POINT{box.x, box.y + 1})) << "on the selected row";
  EXPECT_TRUE(Find(grid, "Binary")) << grid.Rows();
  EXPECT_GT(Find(grid, "Binary")->y, box.y);
  // The list's four rows take box.y + 1 to box.y + 4, and the last of them is the row of this
  // label.
  EXPECT_FALSE(Find(grid, "Goniometric:")) << grid.Rows();
}

TEST_F(CalculatorWindow, DrawsTheMinimizedWindowAsItsIconAndTitle) {
  ShowWindow(m_dialog.Handle(), SW_MINIMIZE);
  CellGrid grid = Draw();
  // The controls are gone from the screen, while the title below must remain.
  EXPECT_FALSE(Find(grid, "Results:"));
  EXPECT_TRUE(Find(grid, "Reckoner")) << grid.Rows();
}

// The open menu and a message box, drawn while their own loops run, each with the cursor on its
// focus.
TEST_F(ScreenRendererTest, DrawsMenusAndMessageBoxes) {
  RecordingDialog dialog;
  // Empty until its script step has run, which the ASSERT_TRUE after the run checks before either
  // grid is read.
  std::optional<CellGrid> menu;
  std::optional<CellGrid> question;
  ScriptedInput script;
  // Alt+Space opens the window menu, and Escape closes it again before the next step.
  script.Press(VK_SPACE, Modifiers::Alt).Then([&] { menu = Draw(); }).Press(VK_ESCAPE);
  // MessageBox does not return until the box is closed, so the next step runs inside its loop and
  // can draw it.
  script.Then([&] { MessageBox(dialog.Handle(), "Quit Reckoner?", "Reckoner", MB_OKCANCEL | MB_ICONQUESTION); });
  // The first Escape closes the message box, the second the dialog, which lets Run return.
  script.Then([&] { question = Draw(); }).Press(VK_ESCAPE).Press(VK_ESCAPE);
  dialog.Run(script);
  ASSERT_TRUE(menu && question);
  EXPECT_EQ(ToneAt(*menu, "Close"), Tone::Face) << menu->Rows();
  EXPECT_EQ(menu->cursor, Find(*menu, "Restore")) << "the highlighted item";
  EXPECT_TRUE(Find(*question, "Quit Reckoner?")) << question->Rows();
  EXPECT_TRUE(HasSymbol(*question, "?")) << question->Rows();
  EXPECT_TRUE(Find(*question, "[   OK   ]")) << question->Rows();
  // Searching from the label's first letter leaves out the bracket and padding, where the cursor
  // must not stand.
  EXPECT_EQ(question->cursor, Find(*question, "OK   ]")) << "the focused button's label";
}

}  // namespace
}  // namespace test
