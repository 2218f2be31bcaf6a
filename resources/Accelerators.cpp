#include "resources/Accelerators.h"

#include "platform/base/Messages.h"
#include "resources/ResourceIds.h"

namespace resources {
namespace {

constexpr std::uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr std::uint16_t kF1 = 0x70;  // the window system's virtual key of F1

// The calculator window: the digit keys of the main keyboard, not of the numeric keypad.
constexpr AcceleratorEntry kCalculatorKeys[] = {
    {kCtrl, '1', ID_INSERT_LINE1}, {kCtrl, '2', ID_INSERT_LINE2}, {kCtrl, '3', ID_INSERT_LINE3}, {kCtrl, '4', ID_INSERT_LINE4},
    {kCtrl, '5', ID_INSERT_LINE5}, {kCtrl, '6', ID_INSERT_LINE6}, {kCtrl, '7', ID_INSERT_LINE7}, {kCtrl, '8', ID_INSERT_LINE8},
    {kCtrl, 'B', ID_MATCH_BRACKET}, {kCtrl, 'O', ID_NEXT_OUTPUT}, {kCtrl, 'G', ID_NEXT_GONIOMETRIC}, {FVIRTKEY, kF1, ID_HELP},
};

constexpr AcceleratorTable kCalculatorTable{kCalculatorKeys};

}  // namespace

const AcceleratorTable* FindAcceleratorTable(unsigned id) { return id == IDR_CALCULATOR_KEYS ? &kCalculatorTable : nullptr; }

}  // namespace resources
