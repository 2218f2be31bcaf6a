#pragma once

#include "platform/base/Types.h"

// Message box types: the buttons in the low four bits, the icon in the next four. The icon
// numbers are the programs'; MB_OK is ours.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONSTOP = 0x0010;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
