// The engine's floating-point settings: in force during every calculation whatever the caller's,
// and the caller's given back on every path.
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cstdint>
#include <string>

#if defined(__x86_64__)
#include <fpu_control.h>
#include <xmmintrin.h>
#endif

#include "engine/Engine.h"
#include "engine/FloatingPointSettings.h"

namespace {

std::string Calculate(const char* expression, OutputMode output = OutputMode::Scientific) {
  char result[64] = "";
  CalcError code = CalculateExpression(result, expression, AngleMode::Degrees, output);
  return code == CalcError::None ? result : "code " + std::to_string(static_cast<int>(code));
}

// The processor's control as the caller sees it, read and written here, not by the engine.
struct ProcessorControl {
  std::uint64_t control = 0;  // the x87's control word, or AArch64's FPCR
  std::uint32_t sse = 0;      // the SSE control and status register
  bool operator==(const ProcessorControl&) const = default;
};

#if defined(__x86_64__)
constexpr std::uint16_t kX87Control = 0x1F3F;  // precision, rounding and exception masks
constexpr std::uint32_t kSseControl = 0xFFC0;  // masks, rounding, flush-to-zero, denormals-are-zero

ProcessorControl ReadControl() {
  fpu_control_t controlWord;
  _FPU_GETCW(controlWord);
  return {controlWord, _mm_getcsr()};
}

void WriteControl(const ProcessorControl& control) {
  auto controlWord = static_cast<fpu_control_t>(control.control);
  _FPU_SETCW(controlWord);
  _mm_setcsr(control.sse);
}

// 53-bit precision and rounding up in the x87, rounding up and flush-to-zero in SSE.
ProcessorControl UnusualControl(const ProcessorControl& original) {
  return {(original.control & ~0x0F00u) | _FPU_DOUBLE | _FPU_RC_UP, (original.sse & ~0x6000u) | 0x4000u | 0x8000u};
}

ProcessorControl ControlBits(const ProcessorControl& control) {
  return {control.control & kX87Control, control.sse & kSseControl};
}
#elif defined(__aarch64__)
ProcessorControl ReadControl() {
  std::uint64_t value;
  __asm__ volatile("mrs %0, fpcr" : "=r"(value));
  return {value, 0};
}

void WriteControl(const ProcessorControl& control) { __asm__ volatile("msr fpcr, %0" : : "r"(control.control)); }

// Rounding up and flush-to-zero.
ProcessorControl UnusualControl(const ProcessorControl& original) {
  return {(original.control & ~0x00C00000u) | 0x00400000u | 0x01000000u, 0};
}

ProcessorControl ControlBits(const ProcessorControl& control) { return control; }
#endif

// A caller with everything different from the engine's choice.
class UnusualCallerSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = ReadControl();
    WriteControl(UnusualControl(original_));
    unusual_ = ReadControl();
  }
  void TearDown() override { WriteControl(original_); }
  void ExpectUnusualSettingsBack() { EXPECT_TRUE(ControlBits(ReadControl()) == ControlBits(unusual_)); }

  ProcessorControl original_;
  ProcessorControl unusual_;
};

TEST_F(UnusualCallerSettings, AreRestoredOnEveryPath) {
  for (const char* expression : {"2+3", "1E308*10", "2*/3"}) {
    SCOPED_TRACE(expression);
    Calculate(expression);
    ExpectUnusualSettingsBack();
  }
  char result[64];
  std::string tooLong(256, '1');
  EXPECT_EQ(CalculateExpression(result, tooLong.c_str(), 0, 0), CalcError::InternalError);
  ExpectUnusualSettingsBack();
}

TEST_F(UnusualCallerSettings, DoNotChangeAnyResult) {
  // Each of these depends on rounding to nearest or on the 64-bit significand: the product of
  // ATAN is rounded once, 1-0.9-0.1 rounds to nearest at each node.
  EXPECT_EQ(Calculate("ATAN(1)-45"), "-2.9629632081e-012");
  EXPECT_EQ(Calculate("1-0.9-0.1"), "-2.7755575616e-017");
  EXPECT_EQ(Calculate("1/3"), "3.3333333333e-001");
  EXPECT_EQ(Calculate("2^3-8"), "-1.7763568394e-015");
  EXPECT_EQ(Calculate("2.2250738585072014E-308/4"), "5.5626846463e-309");
}

TEST(FloatingPointSettingsTest, OverflowFlagsAreClearedAfterCodeSixteen) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(Calculate("1E308*10"), "code 16");
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID));
}

#if defined(__x86_64__)
TEST(FloatingPointSettingsTest, FlagsOfUnmaskedExceptionsCannotTrapTheCaller) {
  std::fenv_t original;
  std::fegetenv(&original);
  feenableexcept(FE_OVERFLOW | FE_INVALID);
  EXPECT_EQ(Calculate("SQR(1E200)-SQR(1E200)"), "code 16");
  // Any floating-point instruction would trap here if the flags had been left pending.
  volatile double sum = 1.5;
  sum = sum * 2.0;
  long double extended = sum;
  extended = extended * 3;
  EXPECT_EQ(static_cast<double>(extended), 9.0);
  fedisableexcept(FE_ALL_EXCEPT);
  std::fesetenv(&original);
}
#endif

TEST(FloatingPointSettingsTest, TheLocaleChangesNoResult) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale on this machine";
  EXPECT_EQ(Calculate("1.5+1", OutputMode::Normal), "2.5");
  EXPECT_EQ(Calculate("1/3"), "3.3333333333e-001");
  EXPECT_EQ(Calculate("FAC(4.9999999)", OutputMode::Normal), "120");
  EXPECT_EQ(Calculate("1.5E3", OutputMode::Normal), "1500");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
