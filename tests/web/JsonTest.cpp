// The page's JSON: whatever the model holds reaches the page as text it can read.
#include <gtest/gtest.h>

#include "frontends/web/page/Json.h"

namespace {

TEST(JsonTest, TextsAreEscapedAndStrayBytesReplaced) {
  struct Row {
    const char* id;
    std::string text;
    const char* written;
  } rows[] = {
      {"plain", "2*SIN(30) = 1", "\"2*SIN(30) = 1\""},
      {"quote-backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"controls", std::string("a\nb\tc\x7F", 6), "\"a\\u000ab\\u0009c\\u007f\""},
      {"nul", std::string("a\0b", 3), "\"a\\u0000b\""},
      {"utf8", "\xC3\xA9\xE2\x82\xAC", "\"\xC3\xA9\xE2\x82\xAC\""},
      {"stray", "a\xFF" "b\xC3", "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\""},
  };
  for (const Row& row : rows) EXPECT_EQ(web::Json().Text(row.text).Str(), row.written) << "in row " << row.id;
}

TEST(JsonTest, ObjectsAndArraysTakeTheirCommas) {
  web::Json json;
  json.Open().Number("a", -1).Bool("b", true).OpenArray("c").Number(1).Text("x").CloseArray();
  json.Rect("r", RECT{1, 2, 3, 4}).Open("o").Close().Close();
  EXPECT_EQ(json.Str(), "{\"a\":-1,\"b\":true,\"c\":[1,\"x\"],\"r\":[1,2,3,4],\"o\":{}}");
}

// The page counts UTF-16 units, and a stray byte as one character.
TEST(JsonTest, OffsetsCountThePagesUnits) {
  std::string text = "a\xC3\xA9\xF0\x9F\x98\x80" "b\xFF" "c";
  EXPECT_EQ(web::Utf16Offset(text, 0), 0u);
  EXPECT_EQ(web::Utf16Offset(text, 1), 1u);
  EXPECT_EQ(web::Utf16Offset(text, 3), 2u);   // after the é
  EXPECT_EQ(web::Utf16Offset(text, 7), 4u);   // after the emoji, two units
  EXPECT_EQ(web::Utf16Offset(text, 9), 6u);   // after b and the stray byte
  EXPECT_EQ(web::Utf16Offset(text, 100), 7u);
}

}  // namespace
