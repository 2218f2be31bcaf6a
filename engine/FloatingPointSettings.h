#pragma once

// The processor's floating-point control during one calculation: round to nearest, no flushing
// of denormals to zero, and every exception masked so that overflow yields an infinity and an
// invalid operation a NaN instead of a trap. Where the x87 computes the extended values, also its
// 64-bit precision. Each processor keeps the part of its control that it has.
#include <cstdint>

#include "engine/Extended.h"

struct FloatingPointSettings {
#if defined(__x86_64__)
#if RECKONER_X87_EXTENDED
  std::uint16_t x87ControlWord;
#endif
  std::uint32_t sseControlStatus;
#elif defined(__aarch64__)
  std::uint64_t controlRegister;
#else
  int rounding;
#endif
};

// Keeps the caller's settings and installs the calculation's.
FloatingPointSettings InstallCalculationSettings();

// Gives the caller its settings back. Flags of exceptions that the caller has unmasked are
// cleared first, where they would trap at the caller's next floating-point instruction.
void RestoreCallerSettings(const FloatingPointSettings& caller);

// Clears the accumulated exception flags.
void ClearFloatingPointFlags();
