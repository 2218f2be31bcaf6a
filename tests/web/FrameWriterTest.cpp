// The frame the page draws, written from the calculator window as the program shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/web/page/FrameWriter.h"
#include "tests/program/ProgramFixture.h"

namespace {

class FrameWriterTest : public test::ProgramTest {};

bool Has(const std::string& frame, const std::string& part) { return frame.find(part) != std::string::npos; }

TEST_F(FrameWriterTest, TheWindowItsControlsTheirNamesAndTheNewLine) {
  std::string first;
  std::string second;
  script.Type("2*SIN(30)").Press(VK_RETURN).Type("1+").Then([&] {
    std::vector<const void*> sent;
    first = web::WriteFrame({{Item(IDC_RESULTS), 0}}, sent);
    second = web::WriteFrame({}, sent);
  });
  Run();
  // The frame and caption, the controls with the names their labels give, the shown rows.
  EXPECT_TRUE(Has(first, "\"kind\":\"top\"")) << first;
  EXPECT_TRUE(Has(first, "\"caption\":\"Reckoner\""));
  EXPECT_TRUE(Has(first, "\"name\":\"Calculation:\""));
  EXPECT_TRUE(Has(first, "\"name\":\"Results:\""));
  EXPECT_TRUE(Has(first, "\"name\":\"Output:\""));
  EXPECT_TRUE(Has(first, "\"kind\":\"button\",\"text\":\"Calculate\""));
  EXPECT_TRUE(Has(first, "\"text\":\"2*SIN(30) = 1\",\"selected\":true"));
  // The edit field's text and caret, in the page's units.
  EXPECT_TRUE(Has(first, "\"text\":\"1+\",\"selectionStart\":2,\"selectionEnd\":2,\"caret\":2"));
  // The line to say, and the focus on the expression box.
  EXPECT_TRUE(Has(first, "\"announce\":[\"2*SIN(30) = 1\"]"));
  EXPECT_TRUE(Has(first, "\"focus\":"));
  // A line is said once.
  EXPECT_TRUE(Has(second, "\"announce\":[]"));
}

// The About box's icon goes to the page with its palette and rows, once.
TEST_F(FrameWriterTest, EachPictureGoesToThePageOnce) {
  std::string first;
  std::string second;
  script.Press(VK_SPACE, test::Modifiers::Alt).Type("a").Then([&] {
    std::vector<const void*> sent;
    first = web::WriteFrame({}, sent);
    second = web::WriteFrame({}, sent);
  }).Press(VK_RETURN);
  Run();
  EXPECT_TRUE(Has(first, "\"caption\":\"About Reckoner\"")) << first;
  EXPECT_TRUE(Has(first, "\"icon\":"));
  EXPECT_TRUE(Has(first, "\"palette\":{"));
  EXPECT_TRUE(Has(second, "\"pictures\":[]"));
  EXPECT_TRUE(Has(second, "\"icon\":"));
}

}  // namespace
