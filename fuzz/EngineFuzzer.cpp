// Any bytes as an expression, under any output format, angle unit and caller's floating-point
// settings: the engine must answer with a code and, on success, a well-formed result text,
// leave no node allocated and give the caller's settings back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fpu_control.h>
#include <string>
#include <xmmintrin.h>

#include "engine/Engine.h"
#include "engine/EngineState.h"
#include "engine/ExprNode.h"

namespace {

constexpr std::uint16_t kX87Control = 0x1F3F;
constexpr std::uint32_t kSseControl = 0xFFC0;
constexpr char kUnwritten = '\x5A';

struct ProcessorControl {
  std::uint16_t x87;
  std::uint32_t sse;
};

ProcessorControl ReadControl() {
  fpu_control_t controlWord;
  _FPU_GETCW(controlWord);
  return {static_cast<std::uint16_t>(controlWord & kX87Control), _mm_getcsr() & kSseControl};
}

void Require(bool condition) {
  if (!condition) std::abort();
}

// Rounding and precision a caller might have set; exceptions stay masked, as callers keep them.
void InstallCallerSettings(std::uint8_t choice) {
  fpu_control_t controlWord = 0x037F;
  controlWord = (controlWord & ~0x0C00) | ((choice & 0x03) << 10);   // rounding
  controlWord = (controlWord & ~0x0300) | (((choice >> 2) & 0x03) << 8);  // precision
  _FPU_SETCW(controlWord);
  std::uint32_t sse = 0x1F80 | (static_cast<std::uint32_t>((choice >> 4) & 0x03) << 13);
  if (choice & 0x40) sse |= 0x8040;  // flush-to-zero and denormals-are-zero
  _mm_setcsr(sse);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  auto outputMode = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]) % 6);
  auto angleMode = static_cast<std::int16_t>(static_cast<std::int8_t>(data[1]) % 5);
  InstallCallerSettings(data[2]);
  ProcessorControl before = ReadControl();
  std::string expression(reinterpret_cast<const char*>(data + 3), size - 3);

  char result[64];
  std::memset(result, kUnwritten, sizeof result);
  long nodesBefore = LiveNodeCount();
  CalcError code = CalculateExpression(result, expression.c_str(), angleMode, outputMode);

  ProcessorControl after = ReadControl();
  Require(after.x87 == before.x87 && after.sse == before.sse);
  InstallCallerSettings(0);

  auto value = static_cast<int>(code);
  Require(value >= 0 && value <= 31);
  Require(LiveNodeCount() == nodesBefore && CurrentTree == nullptr);
  if (code == CalcError::None) {
    const void* terminator = std::memchr(result, '\0', kMinResultTextSize);
    Require(terminator != nullptr);
    Require(static_cast<const char*>(terminator) - result >= 1);
    for (std::size_t i = kMinResultTextSize; i < sizeof result; ++i) Require(result[i] == kUnwritten);
  } else if (code == CalcError::TooLargeForIntegerOutput) {
    Require(result[0] == '\0');
  } else {
    for (char c : result) Require(c == kUnwritten);
  }
  return 0;
}
