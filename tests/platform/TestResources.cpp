#include <string_view>

#include "platform/core/Styles.h"
#include "platform/core/VirtualKeys.h"
#include "resources/ResourceIds.h"
#include "tests/platform/TestResources.h"

// The resources that the layer's tests run on: dialogs shaped like a calculator window and an
// About box, a context menu, an accelerator table, an icon, a bitmap and a few strings. They
// stand in for a program's own resources and are registered before any test runs.
namespace test {
namespace {

using resources::ControlClass;
using resources::ControlTemplate;
using resources::DialogTemplate;

constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr std::uint32_t kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr std::uint32_t kDefaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr std::uint32_t kDropDownList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

constexpr const char* kFormats[] = {"Normal", "Scientific", "Hexadec.", "Binary"};
constexpr const char* kUnits[] = {"Degrees", "Radials", "Gradients"};

// Dialog 500: a results list, an editable history box, three buttons, two drop-down lists, their
// labels and a hidden column of digits.
constexpr ControlTemplate kCalculatorControls[] = {
    {ControlClass::Static, -1, "&Calculation:", 7, 80, 50, 8, kLabel},
    {ControlClass::ComboBox, 1008, "", 6, 89, 255, 41,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL},
    {ControlClass::Button, 1001, "Calculate", 15, 108, 65, 15, kDefaultButton},
    {ControlClass::Button, 2, "Exit", 100, 108, 65, 15, kButton},
    {ControlClass::Button, 57669, "Help", 185, 108, 65, 15, kButton},
    {ControlClass::Static, -1, "&Output:", 212, 2, 48, 8, kLabel},
    {ControlClass::ComboBox, 1006, "", 212, 11, 49, 55, kDropDownList, 0, kFormats},
    {ControlClass::Static, -1, "&Goniometric:", 212, 37, 48, 8, kLabel},
    {ControlClass::ComboBox, 1007, "", 212, 46, 49, 45, kDropDownList, 0, kUnits},
    {ControlClass::Static, -1, "&Results:", 7, 2, 55, 8, kLabel},
    {ControlClass::ListBox, 1002, "", 7, 11, 200, 68,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL},
    {ControlClass::Static, 1023, "1\n2\n3\n4\n5\n6\n7\n8", 1, 11, 5, 65, WS_CHILD | SS_LEFT},
};
constexpr DialogTemplate kCalculator{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  67, 86, 267, 130, "Reckoner", 8, "MS Sans Serif", kCalculatorControls};

// Dialog 502: an icon, labels, a frame, OK and a hidden, disabled picture button over the icon.
constexpr ControlTemplate kAboutControls[] = {
    {ControlClass::Static, -1, "", 10, 10, 18, 20, WS_CHILD | WS_VISIBLE | SS_ICON, 201},
    {ControlClass::Static, -1, "Test 16-bits", 50, 10, 105, 8, kLabel},
    {ControlClass::Static, -1, "Version 1.0", 50, 25, 99, 8, kLabel},
    {ControlClass::Static, 1012, "", 50, 40, 155, 8, kLabel},
    {ControlClass::Static, -1, "", 10, 55, 195, 1, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME},
    {ControlClass::Button, 1, "OK", 160, 10, 45, 14, kDefaultButton},
    {ControlClass::Button, 1019, "MOTH", 10, 9, 26, 30, WS_CHILD | WS_DISABLED | BS_OWNERDRAW},
};
constexpr DialogTemplate kAbout{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 217, 81, "About",
                                8, "MS Sans Serif", kAboutControls};

const DialogTemplate* Dialog(unsigned id) {
  if (id == IDD_CALCULATOR) return &kCalculator;
  if (id == 502) return &kAbout;
  return nullptr;
}

// Menu 200: one untitled pop-up of the results list's commands.
using resources::MF_POPUP;
using resources::MF_SEPARATOR;
using resources::MF_STRING;
constexpr resources::MenuItemTemplate kResultsItems[] = {
    {MF_STRING, 32777, "&Copy"},     {MF_STRING, 32778, "Copy &Results"}, {MF_STRING, 32785, "Select A&ll"},
    {MF_STRING, 32779, "&Empty"},    {MF_SEPARATOR, 0, ""},               {MF_STRING, 32780, "&Addition"},
    {MF_STRING, 32781, "&Multiplication"},
};
constexpr resources::MenuItemTemplate kResultsMenuItems[] = {{MF_POPUP, 0, "", kResultsItems}};
constexpr resources::MenuTemplate kResultsMenu{kResultsMenuItems};

const resources::MenuTemplate* Menu(unsigned id) { return id == 200 ? &kResultsMenu : nullptr; }

// Table 202: Ctrl with the digits 1 to 8, Ctrl+B, Ctrl+O, Ctrl+G and F1.
constexpr std::uint8_t kCtrl = resources::FVIRTKEY | resources::FCONTROL;
constexpr resources::AcceleratorEntry kKeys[] = {
    {kCtrl, '1', 32768}, {kCtrl, '2', 32769}, {kCtrl, '3', 32770}, {kCtrl, '4', 32771},
    {kCtrl, '5', 32772}, {kCtrl, '6', 32773}, {kCtrl, '7', 32774}, {kCtrl, '8', 32775},
    {kCtrl, 'B', 32776}, {kCtrl, 'O', 32782}, {kCtrl, 'G', 32783}, {resources::FVIRTKEY, VK_F1, 57669},
};
constexpr resources::AcceleratorTable kTable{kKeys};

const resources::AcceleratorTable* Accelerators(unsigned id) { return id == 202 ? &kTable : nullptr; }

// Plain pictures of one colour: icon 201 in two sizes and the bitmap "MOTHU" of 44 x 59 pixels.
constexpr resources::PaletteEntry kPalette[] = {{'a', 0x00808080}};
constexpr char kLetterRow[] = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kRows[59] = {
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
    kLetterRow, kLetterRow, kLetterRow, kLetterRow, kLetterRow,
};
constexpr resources::Image kMoth{44, 59, 256, kPalette, kRows};
constexpr resources::Image kIconImages[] = {
    {32, 32, 16, kPalette, std::span<const char* const>(kRows, 32)},
    {16, 16, 16, kPalette, std::span<const char* const>(kRows, 16)},
};
constexpr resources::Icon kIcon{kIconImages};

const resources::Icon* Icon(unsigned id) { return id == 201 ? &kIcon : nullptr; }
const resources::Image* Bitmap(std::string_view name) { return name == "MOTHU" ? &kMoth : nullptr; }

const char* String(unsigned id) {
  switch (id) {
    case 111:
      return "Power expected";
    case 132:
      return "&About Reckoner...";
    case 145:
      return "Could not open file";
    case 148:
      return "Cannot open the Clipboard";
    case 149:
      return "Cannot empty the Clipboard";
    case 150:
      return "Unable to set Clipboard data";
    case 151:
      return "Quit Reckoner?";
    default:
      return nullptr;
  }
}

const bool kRegistered = [] {
  platform::RegisterResources(TestResourceLookups());
  return true;
}();

}  // namespace

platform::ResourceLookups TestResourceLookups() { return {Dialog, Menu, Accelerators, Icon, Bitmap, String}; }

}  // namespace test
