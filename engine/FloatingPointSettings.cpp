/*
 * Swaps the x87 and SSE control state around a calculation. InstallCalculationSettings returns the
 * caller's settings, which must be handed to RestoreCallerSettings once the calculation ends.
 */
#include "engine/FloatingPointSettings.h"

#include <cfenv>
#include <fpu_control.h>
#include <xmmintrin.h>

namespace {

constexpr std::uint16_t kX87ExceptionMasks = 0x003F;
constexpr std::uint16_t kX87PrecisionExtended = 0x0300;
constexpr std::uint16_t kX87PrecisionAndRounding = 0x0F00;
constexpr std::uint32_t kSseExceptionMasks = 0x1F80;
constexpr std::uint32_t kSseRoundingAndFlushes = 0xE040;  // rounding, flush-to-zero, denormals-are-zero
constexpr std::uint32_t kSseExceptionFlags = 0x003F;

// The x87 environment as fnstenv stores it in 32-bit protected mode.
struct X87Environment {
  // Eight bytes here and twenty in the rest make the 28 that fnstenv writes and fldenv reads.
  std::uint16_t controlWord, unused0, statusWord, unused1;
  std::uint32_t rest[5];
};

// The x87 has no instruction that clears chosen flags, so the environment is stored, edited and
// reloaded.
void ClearX87Flags(std::uint16_t flags) {
  X87Environment environment;
  __asm__ volatile("fnstenv %0" : "=m"(environment));
  environment.statusWord &= static_cast<std::uint16_t>(~flags);
  __asm__ volatile("fldenv %0" : : "m"(environment));
}

}  // namespace

FloatingPointSettings CurrentFloatingPointSettings() {
  fpu_control_t controlWord;
  _FPU_GETCW(controlWord);
  return {static_cast<std::uint16_t>(controlWord), _mm_getcsr()};
}

FloatingPointSettings InstallCalculationSettings() {
  FloatingPointSettings caller = CurrentFloatingPointSettings();
  // Clearing the rounding bits selects round to nearest; control bits outside these masks stay the
  // caller's.
  fpu_control_t controlWord = static_cast<fpu_control_t>(
      (caller.x87ControlWord & ~(kX87PrecisionAndRounding | kX87ExceptionMasks)) | kX87PrecisionExtended |
      kX87ExceptionMasks);
  _FPU_SETCW(controlWord);
  _mm_setcsr((caller.sseControlStatus & ~(kSseRoundingAndFlushes | kSseExceptionMasks)) | kSseExceptionMasks);
  return caller;
}

void RestoreCallerSettings(const FloatingPointSettings& caller) {
  auto x87Unmasked = static_cast<std::uint16_t>(~caller.x87ControlWord & kX87ExceptionMasks);
  // Must run before the caller's control word is loaded, while the exceptions are still masked.
  if (x87Unmasked != 0) ClearX87Flags(x87Unmasked);
  // Each SSE mask bit lies seven places above its flag: a clear divide-by-zero mask, 0x0200,
  // becomes flag 0x0004.
  std::uint32_t sseUnmasked = (~caller.sseControlStatus & kSseExceptionMasks) >> 7;
  std::uint32_t sseFlags = _mm_getcsr() & kSseExceptionFlags & ~sseUnmasked;
  fpu_control_t controlWord = caller.x87ControlWord;
  _FPU_SETCW(controlWord);
  _mm_setcsr((caller.sseControlStatus & ~kSseExceptionFlags) | sseFlags);
}

void ClearFloatingPointFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
