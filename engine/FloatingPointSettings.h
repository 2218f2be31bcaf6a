#pragma once

// The processor's floating-point control during one calculation: round to nearest, a 64-bit
// significand for intermediate results, and every exception masked so that overflow yields an
// infinity and an invalid operation a NaN instead of a trap.
#include <cstdint>

struct FloatingPointSettings {
  std::uint16_t x87ControlWord;
  std::uint32_t sseControlStatus;
};

// Keeps the caller's settings and installs the calculation's.
FloatingPointSettings InstallCalculationSettings();

// Gives the caller its settings back. Flags of exceptions that the caller has unmasked are
// cleared first, so that they cannot trap at the caller's next floating-point instruction.
void RestoreCallerSettings(const FloatingPointSettings& caller);

// The settings in force now.
FloatingPointSettings CurrentFloatingPointSettings();

// Clears the accumulated exception flags.
void ClearFloatingPointFlags();
