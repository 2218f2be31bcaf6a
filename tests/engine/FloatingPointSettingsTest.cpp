// The engine's floating-point settings: in force during every calculation whatever the caller's,
// and the caller's given back on every path.
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <fpu_control.h>
#include <string>
#include <xmmintrin.h>

#include "engine/Engine.h"
#include "engine/FloatingPointSettings.h"

namespace {

constexpr std::uint16_t kX87Control = 0x1F3F;   // precision, rounding and exception masks
constexpr std::uint32_t kSseControl = 0xFFC0;   // masks, rounding, flush-to-zero, denormals-are-zero

std::string Calculate(const char* expression, OutputMode output = OutputMode::Scientific) {
  char result[64] = "";
  CalcError code = CalculateExpression(result, expression, AngleMode::Degrees, output);
  return code == CalcError::None ? result : "code " + std::to_string(static_cast<int>(code));
}

// A caller with everything different from the engine's choice: 53-bit precision, rounding up,
// flush-to-zero in SSE.
class UnusualCallerSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = CurrentFloatingPointSettings();
    fpu_control_t controlWord = (original_.x87ControlWord & ~0x0F00) | _FPU_DOUBLE | _FPU_RC_UP;
    _FPU_SETCW(controlWord);
    _mm_setcsr((original_.sseControlStatus & ~0x6000u) | 0x4000u /* round up */ | 0x8000u /* FTZ */);
    unusual_ = CurrentFloatingPointSettings();
  }
  void TearDown() override {
    fpu_control_t controlWord = original_.x87ControlWord;
    _FPU_SETCW(controlWord);
    _mm_setcsr(original_.sseControlStatus);
  }
  void ExpectUnusualSettingsBack() {
    FloatingPointSettings now = CurrentFloatingPointSettings();
    EXPECT_EQ(now.x87ControlWord & kX87Control, unusual_.x87ControlWord & kX87Control);
    EXPECT_EQ(now.sseControlStatus & kSseControl, unusual_.sseControlStatus & kSseControl);
  }

  FloatingPointSettings original_{};
  FloatingPointSettings unusual_{};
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

TEST(FloatingPointSettingsTest, FlagsOfUnmaskedExceptionsCannotTrapTheCaller) {
  FloatingPointSettings original = CurrentFloatingPointSettings();
  feenableexcept(FE_OVERFLOW | FE_INVALID);
  EXPECT_EQ(Calculate("SQR(1E200)-SQR(1E200)"), "code 16");
  // Any floating-point instruction would trap here if the flags had been left pending.
  volatile double sum = 1.5;
  sum = sum * 2.0;
  long double extended = sum;
  extended = extended * 3;
  EXPECT_EQ(static_cast<double>(extended), 9.0);
  fedisableexcept(FE_ALL_EXCEPT);
  RestoreCallerSettings(original);
}

TEST(FloatingPointSettingsTest, TheLocaleChangesNoResult) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale on this machine";
  EXPECT_EQ(Calculate("1.5+1", OutputMode::Normal), "2.5");
  EXPECT_EQ(Calculate("1/3"), "3.3333333333e-001");
  EXPECT_EQ(Calculate("FAC(4.9999999)", OutputMode::Normal), "120");
  EXPECT_EQ(Calculate("1.5E3", OutputMode::Normal), "1500");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
