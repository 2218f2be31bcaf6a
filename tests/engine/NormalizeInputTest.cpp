// Removing spaces and tabs, and refusing white space inside what could be one number.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/EngineState.h"
#include "engine/NormalizeInput.h"

namespace {

TEST(NormalizeInputTest, Cases) {
  struct Case {
    const char* id;
    const char* input;
    const char* output;  // nullptr: code 15
  } cases[] = {
      {"empty", "", ""},
      {"blank", " \t \t ", ""},
      {"around", " 1 + 2 ", "1+2"},
      {"letters", "PI 2", "PI2"},
      {"paren", "SIN (30)", "SIN(30)"},
      {"name", "SIN 30", "SIN30"},
      {"keeps-cr", "1\r+ 2\n", "1\r+2\n"},
      {"keeps-case", "sin( 30 )", "sin(30)"},
      {"digits", "1 2", nullptr},
      {"run", "1   2", nullptr},
      {"tab", "1\t2", nullptr},
      {"hex-letters", "a b", nullptr},
      {"hex", "$F F", nullptr},
      {"binary", "# 1", nullptr},
      {"point", "12 .5", nullptr},
      {"exponent", "1 E5", nullptr},
      {"after-e", "E 2", nullptr},
      {"tab-counts-as-neighbour", "\t1 2", nullptr},
      {"spaces-then-tab", "1 \t 2", nullptr},
      {"tab-before-space", "1\t +2", "1+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::strcpy(WorkText, c.input);
    ErrorCode = CalcError::None;
    NormalizeInput();
    // After an error only the code is checked; what remains in WorkText is left open.
    if (c.output == nullptr) {
      EXPECT_EQ(ErrorCode, CalcError::ExtraSpace);
    } else {
      EXPECT_EQ(ErrorCode, CalcError::None);
      EXPECT_STREQ(WorkText, c.output);
    }
  }
}

}  // namespace
