#include "engine/FloatingPointSettings.h"

#include <cfenv>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

// The doubles are computed by SSE on x86-64 and by the FPU on AArch64, and follow the control
// installed here. The extended values follow it only where the x87 computes them; the software
// type rounds to nearest at 64 bits by itself, whatever the control, and raises no flag.

namespace {

#if defined(__x86_64__)

constexpr std::uint32_t kSseExceptionMasks = 0x1F80;
constexpr std::uint32_t kSseRoundingAndFlushes = 0xE040;  // rounding, flush-to-zero, denormals-are-zero
constexpr std::uint32_t kSseExceptionFlags = 0x003F;

std::uint32_t InstallSse() {
  std::uint32_t caller = _mm_getcsr();
  _mm_setcsr((caller & ~(kSseRoundingAndFlushes | kSseExceptionMasks)) | kSseExceptionMasks);
  return caller;
}

// A flag of an exception that the caller unmasks is cleared so that it cannot trap; the others
// stay raised, as the calculation left them.
void RestoreSse(std::uint32_t caller) {
  std::uint32_t unmasked = (~caller & kSseExceptionMasks) >> 7;
  std::uint32_t flags = _mm_getcsr() & kSseExceptionFlags & ~unmasked;
  _mm_setcsr((caller & ~kSseExceptionFlags) | flags);
}

#endif

#if RECKONER_X87_EXTENDED

constexpr std::uint16_t kX87ExceptionMasks = 0x003F;
constexpr std::uint16_t kX87PrecisionExtended = 0x0300;
constexpr std::uint16_t kX87PrecisionAndRounding = 0x0F00;

// The x87 environment as fnstenv stores it in 32-bit protected mode.
struct X87Environment {
  // Eight bytes here and twenty in the rest make the 28 that fnstenv writes and fldenv reads.
  std::uint16_t controlWord, unused0, statusWord, unused1;
  std::uint32_t rest[5];
};

std::uint16_t X87ControlWord() {
  std::uint16_t controlWord;
  __asm__ volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

void SetX87ControlWord(std::uint16_t controlWord) { __asm__ volatile("fldcw %0" : : "m"(controlWord)); }

std::uint16_t InstallX87() {
  std::uint16_t caller = X87ControlWord();
  SetX87ControlWord(static_cast<std::uint16_t>((caller & ~(kX87PrecisionAndRounding | kX87ExceptionMasks)) |
                                               kX87PrecisionExtended | kX87ExceptionMasks));
  return caller;
}

// A pending x87 exception whose flag is raised and unmasked traps at the next x87 instruction.
void RestoreX87(std::uint16_t caller) {
  auto unmasked = static_cast<std::uint16_t>(~caller & kX87ExceptionMasks);
  if (unmasked != 0) {
    X87Environment environment;
    __asm__ volatile("fnstenv %0" : "=m"(environment));
    environment.statusWord &= static_cast<std::uint16_t>(~unmasked);
    __asm__ volatile("fldenv %0" : : "m"(environment));
  }
  SetX87ControlWord(caller);
}

#endif

#if defined(__aarch64__)

// FPCR: rounding mode (bits 22-23), flush-to-zero (24), default NaN (25) and the trap enables.
constexpr std::uint64_t kCalculationClears = 0x03C09F00;

std::uint64_t ControlRegister() {
  std::uint64_t value;
  __asm__ volatile("mrs %0, fpcr" : "=r"(value));
  return value;
}

void SetControlRegister(std::uint64_t value) { __asm__ volatile("msr fpcr, %0" : : "r"(value)); }

#endif

}  // namespace

FloatingPointSettings InstallCalculationSettings() {
#if defined(__x86_64__)
#if RECKONER_X87_EXTENDED
  std::uint16_t x87 = InstallX87();
  return {x87, InstallSse()};
#else
  return {InstallSse()};
#endif
#elif defined(__aarch64__)
  std::uint64_t caller = ControlRegister();
  SetControlRegister(caller & ~kCalculationClears);
  return {caller};
#else
  int caller = std::fegetround();
  std::fesetround(FE_TONEAREST);
  return {caller};
#endif
}

void RestoreCallerSettings(const FloatingPointSettings& caller) {
#if defined(__x86_64__)
#if RECKONER_X87_EXTENDED
  RestoreX87(caller.x87ControlWord);
#endif
  RestoreSse(caller.sseControlStatus);
#elif defined(__aarch64__)
  // AArch64 traps an exception at the instruction that raises it, never later from a flag.
  SetControlRegister(caller.controlRegister);
#else
  std::fesetround(caller.rounding);
#endif
}

void ClearFloatingPointFlags() { std::feclearexcept(FE_ALL_EXCEPT); }
