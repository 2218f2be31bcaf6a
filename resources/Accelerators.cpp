#include "resources/Accelerators.h"

namespace resources {
namespace {

constexpr std::uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr std::uint16_t kF1 = 0x70;  // the window system's virtual key of F1

// The calculator window: the digit keys of the main keyboard, not of the numeric keypad.
constexpr AcceleratorEntry kCalculatorKeys[] = {
    {kCtrl, '1', 32768}, {kCtrl, '2', 32769}, {kCtrl, '3', 32770}, {kCtrl, '4', 32771},
    {kCtrl, '5', 32772}, {kCtrl, '6', 32773}, {kCtrl, '7', 32774}, {kCtrl, '8', 32775},
    {kCtrl, 'B', 32776}, {kCtrl, 'O', 32782}, {kCtrl, 'G', 32783}, {FVIRTKEY, kF1, 57669},
};

constexpr AcceleratorTable kCalculatorTable{kCalculatorKeys};

}  // namespace

const AcceleratorTable* FindAcceleratorTable(unsigned id) { return id == 202 ? &kCalculatorTable : nullptr; }

}  // namespace resources
