/*
 * Checks the answer text at two levels: exact strings for numbers and Base64, then a whole answer
 * both as raw text and read back through a JSON parser.
 */
#include "answer_writer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "recogniser_test_support.h"

namespace nelto::recogniser {
namespace {

TEST(AnswerWriterTest, NumbersAlwaysCarryAFraction) {
  struct Case {
    double value;
    const char* text;
  };
  // Six decimals are kept, so 1e-9 becomes zero; NaN is written as zero too, as JSON has no such
  // number.
  const Case cases[] = {{1.0, "1.000000"}, {0.0, "0.000000"}, {0.953, "0.953000"}, {12.5, "12.500000"},
                        {1e-9, "0.000000"}, {std::numeric_limits<double>::quiet_NaN(), "0.000000"}};
  for (const Case& c : cases) {
    std::string out;
    appendFixed(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

TEST(AnswerWriterTest, Base64OfEveryPaddingLength) {
  EXPECT_EQ(base64Encode(""), "");
  EXPECT_EQ(base64Encode("f"), "Zg==");
  EXPECT_EQ(base64Encode("fo"), "Zm8=");
  EXPECT_EQ(base64Encode("foo"), "Zm9v");
  // Four bytes make one full group, "4oKs", and a padded one, "/w==". All are above 0x7F, which
  // catches sign extension of char.
  EXPECT_EQ(base64Encode("\xE2\x82\xAC\xFF"), "4oKs/w==");
}

TEST(AnswerWriterTest, AnswerHasTheLibrarysShape) {
  Answer a;
  a.lines.push_back({10, 20, 300, 40, "caf\xC3\xA9 \"quoted\"", 1.0});
  a.lines.push_back({0, 0, 0, 0, "", 0.0});
  a.language = "en";
  a.textAngle = 90;
  a.orientation = "90";
  a.cost = 2.0;
  const std::string text = writeAnswer(a);
  // Searched in the raw text, because parsing would make 1.0 and 1.000000 the same value.
  EXPECT_NE(text.find("\"score\":1.000000"), std::string::npos) << text;
  EXPECT_NE(text.find("\"cost\":2.000000"), std::string::npos) << text;

  const auto json = nlohmann::json::parse(text);
  ASSERT_EQ(json["lines"].size(), 2u);
  EXPECT_EQ(json["lines"][0]["boundingBox"], "10,20,300,40");
  EXPECT_EQ(test::base64Decode(json["lines"][0]["words"]), "caf\xC3\xA9 \"quoted\"");
  EXPECT_TRUE(json["lines"][0]["score"].is_number_float());
  EXPECT_EQ(json["language"], "en");
  // The angle is a JSON integer, whereas the orientation below is a string with the same digits.
  EXPECT_EQ(json["textAngle"], 90);
  EXPECT_TRUE(json["textAngle"].is_number_integer());
  EXPECT_EQ(json["orientation"], "90");
}

}  // namespace
}  // namespace nelto::recogniser
