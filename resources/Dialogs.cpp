/*
 * Holds the program's dialogs as constant tables and finds them by id. Each dialog has a table of
 * controls, a template that gives its frame, size and font and refers to that table, and a row in
 * kDialogs that ties the template to its id. The tables last as long as the program, so a caller
 * may keep the pointer that FindDialog returns and must not free it.
 */
#include "platform/base/Messages.h"
#include "platform/base/Styles.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace resources {
namespace {

// A label has no WS_TABSTOP, so Tab passes over it. Its mnemonic goes to the control after it, so
// a label's row must stay just before the row of the control it names.
constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr std::uint32_t kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Enter presses the button of this style, so a dialog should have just one: Calculate in the
// calculator, OK in the About box.
constexpr std::uint32_t kDefaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// This kind has no edit field: the user can only pick one of the listed texts.
constexpr std::uint32_t kDropDownList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// Without CBS_SORT in the style a combo box keeps its items in the order given, so "Normal" has
// index 0 and "Binary" index 3.
constexpr const char* kOutputFormats[] = {"Normal", "Scientific", "Hexadec.", "Binary"};
constexpr const char* kAngleUnits[] = {"Degrees", "Radials", "Gradients"};

// The calculator window.
constexpr ControlTemplate kCalculatorControls[] = {
    {ControlClass::Static, -1, "&Calculation:", 7, 80, 50, 8, kLabel},
    {ControlClass::ComboBox, IDC_EXPRESSION, "", 6, 89, 255, 41,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL},
    {ControlClass::Button, IDC_CALCULATE, "Calculate", 15, 108, 65, 15, kDefaultButton},
    {ControlClass::Button, IDCANCEL, "Exit", 100, 108, 65, 15, kButton},
    {ControlClass::Button, ID_HELP, "Help", 185, 108, 65, 15, kButton},
    {ControlClass::Static, -1, "&Output:", 212, 2, 48, 8, kLabel},
    {ControlClass::ComboBox, IDC_OUTPUT, "", 212, 11, 49, 55, kDropDownList, 0, kOutputFormats},
    {ControlClass::Static, -1, "&Goniometric:", 212, 37, 48, 8, kLabel},
    {ControlClass::ComboBox, IDC_GONIOMETRIC, "", 212, 46, 49, 45, kDropDownList, 0, kAngleUnits},
    {ControlClass::Static, -1, "&Results:", 7, 2, 55, 8, kLabel},
    {ControlClass::ListBox, IDC_RESULTS, "", 7, 11, 200, 68,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL},
    {ControlClass::Static, IDC_LINE_NUMBERS, "1\n2\n3\n4\n5\n6\n7\n8", 1, 11, 5, 65, WS_CHILD | SS_LEFT},
};

// The size must hold the controls: the expression box ends at 6 + 255 = 261 of 267 across, and the
// buttons at 108 + 15 = 123 of 130 down.
constexpr DialogTemplate kCalculator{
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
    67, 86, 267, 130, "Reckoner", 8, "MS Sans Serif", kCalculatorControls};

// The About box.
constexpr ControlTemplate kAboutControls[] = {
    {ControlClass::Static, -1, "", 10, 10, 18, 20, WS_CHILD | WS_VISIBLE | SS_ICON, IDI_CALCULATOR},
    {ControlClass::Static, -1, "Reckoner 16-bits", 50, 10, 105, 8, kLabel},
    {ControlClass::Static, -1, "Version 1.0", 50, 25, 99, 8, kLabel},
    {ControlClass::Static, IDC_COPYRIGHT, "", 50, 40, 155, 8, kLabel},
    {ControlClass::Static, -1, "", 10, 55, 195, 1, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME},
    {ControlClass::Button, IDOK, "OK", 160, 10, 45, 14, kDefaultButton},
    {ControlClass::Button, IDC_PICTURE, "MOTH", 10, 9, 26, 30, WS_CHILD | WS_DISABLED | BS_OWNERDRAW},
};

// Unlike the calculator's, this style lacks WS_VISIBLE. The picture button also starts hidden, and
// disabled, over the icon's place.
constexpr DialogTemplate kAbout{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0, 0, 217, 81, "About Reckoner", 8, "MS Sans Serif", kAboutControls};

// A new dialog is found only once it has a row here.
constexpr struct {
  unsigned id;
  const DialogTemplate* dialog;
} kDialogs[] = {{IDD_CALCULATOR, &kCalculator}, {IDD_ABOUTBOX, &kAbout}};

}  // namespace

const DialogTemplate* FindDialog(unsigned id) {
  for (const auto& entry : kDialogs) {
    // The first row with the id wins, so ids must be unique.
    if (entry.id == id) return entry.dialog;
  }
  return nullptr;
}

}  // namespace resources
