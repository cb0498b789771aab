// Reading the recogniser's answer and building the result objects.
#include "ocr/ocr_engine.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/ocr_answer_parser.h"

namespace nelto::ocr {
namespace {

// "SGVsbG8=" is Base64 of "Hello", "V29ybGQ=" of "World".
constexpr const char* kTwoLines = R"({"language":"en","textAngle":0,"orientation":"up","cost":12.5,"lines":[
  {"boundingBox":"10,20,100,30","words":"SGVsbG8=","score":0.9},
  {"boundingBox":"10,60,100,30","words":"V29ybGQ=","score":1.0}]})";

void ExpectPlaceholder(const IOCRText& text) {
  const auto blocks = text.Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->Box(), (Rectangle{0, 0, 200, 30}));
  EXPECT_EQ(blocks[0]->Text(), u"");
  EXPECT_EQ(blocks[0]->Confidence(), 0.0f);
  EXPECT_EQ(text.ToString(), u"");
}

TEST(OcrEngineTest, ParseAnswerReadsLinesAndPageValues) {
  const auto page = OcrEngine::ParseAnswer(kTwoLines);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->language, u"en");
  EXPECT_EQ(page->orientation, u"up");
  EXPECT_EQ(page->cost, 12.5);
  ASSERT_EQ(page->lines.size(), 2u);
  EXPECT_EQ(page->lines[0].boundingBox, u"10,20,100,30");
  EXPECT_EQ(page->lines[0].words, u"SGVsbG8=");
  EXPECT_DOUBLE_EQ(page->lines[0].score, 0.9);
  EXPECT_EQ(page->lines[1].score, 1.0);

  const auto text = OcrEngine::ToOcrText(&*page);
  const auto blocks = text->Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]->Text(), u"Hello");
  EXPECT_EQ(blocks[0]->Box(), (Rectangle{10, 20, 100, 30}));
  EXPECT_FLOAT_EQ(blocks[0]->Confidence(), 0.9f);
  EXPECT_EQ(blocks[1]->Confidence(), 1.0f);
  EXPECT_EQ(text->ToString(), u"Hello\nWorld");
}

TEST(OcrEngineTest, TextAngleTakesIntegersFractionsAndNumericText) {
  struct Case {
    const char* json;
    int32_t angle;
  } cases[] = {
      {R"({"textAngle":90})", 90},       {R"({"textAngle":-90})", -90},   {R"({"textAngle":2.5})", 2},
      {R"({"textAngle":3.5})", 4},       {R"({"textAngle":-0.6})", -1},   {R"({"textAngle":" 180 "})", 180},
      {R"({"textAngle":2147483647})", 2147483647},
  };
  for (const auto& c : cases) {
    const auto page = OcrEngine::ParseAnswer(c.json);
    ASSERT_TRUE(page) << c.json;
    EXPECT_EQ(page->textAngle, c.angle) << c.json;
  }
}

// Answers of the wrong shape fail the parse; the engines treat them as no answer.
TEST(OcrEngineTest, ParseAnswerRefusesWrongTypes) {
  for (const char* json : {
           R"({"lines":{}})",                                              // lines not an array
           R"({"lines":[null]})",                                          // a null line
           R"({"lines":[3]})",                                             // a line that is no object
           R"({"lines":[{"boundingBox":"0,0,1,1","words":"","score":1}]})",  // score 1 without a point
           R"({"lines":[{"boundingBox":"0,0,1,1","words":"","score":"0.5"}]})",
           R"({"lines":[{"boundingBox":null,"words":""}]})",              // null where text is taken
           R"({"language":null})",
           R"({"cost":3})",
           R"({"textAngle":2147483648})",
           R"({"textAngle":"up"})",
           R"({"lines":[{"score":1e0}]})",                                 // an exponent without a point
           R"({"cost":18446744073709551615})",
           R"({"lines":[)",                                                // not JSON at all
           "{\"lines\":[{\"words\":\"\xFF\"}]}",                            // invalid UTF-8
       }) {
    EXPECT_THROW(OcrEngine::ParseAnswer(json), Exception) << json;
  }
}

TEST(OcrEngineTest, ParseAnswerGivesNoPageForEmptyOrNonObjectAnswers) {
  EXPECT_FALSE(OcrEngine::ParseAnswer(nullptr));
  EXPECT_FALSE(OcrEngine::ParseAnswer(""));
  EXPECT_FALSE(OcrEngine::ParseAnswer("[]"));
  EXPECT_FALSE(OcrEngine::ParseAnswer("\"text\""));
  EXPECT_FALSE(OcrEngine::ParseAnswer("7"));
}

TEST(OcrEngineTest, ParseAnswerRefusesDeepNesting) {
  std::string deep = "{\"x\":";
  for (int i = 0; i < 10000; ++i) deep += '[';
  EXPECT_THROW(OcrEngine::ParseAnswer(deep.c_str()), FormatException);
}

TEST(OcrEngineTest, ParseAnswerKeepsLinesWithMissingKeys) {
  const auto page = OcrEngine::ParseAnswer(R"({"other":1,"lines":[{},{"words":"eA=="}]})");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->lines.size(), 2u);
  EXPECT_FALSE(page->lines[0].hasBoundingBox);
  EXPECT_EQ(page->lines[0].score, 0.0);
  EXPECT_TRUE(page->lines[1].hasWords);
  // Building blocks from such a line fails.
  EXPECT_THROW(OcrEngine::ToOcrText(&*page), Exception);
}

TEST(OcrEngineTest, ToOcrTextGivesThePlaceholderForNoLines) {
  ExpectPlaceholder(*OcrEngine::ToOcrText(nullptr));
  const auto empty = OcrEngine::ParseAnswer(R"({"lines":[]})");
  ASSERT_TRUE(empty);
  ExpectPlaceholder(*OcrEngine::ToOcrText(&*empty));
  const auto none = OcrEngine::ParseAnswer(R"({"language":"en"})");
  ExpectPlaceholder(*OcrEngine::ToOcrText(&*none));
}

TEST(OcrEngineTest, ToOcrTextBoxRules) {
  struct Case {
    const char16_t* box;
    Rectangle expected;
  } cases[] = {
      {u"1,2,3,4", {1, 2, 3, 4}},
      {u" 5 , -6 , +7 , 8 ", {5, -6, 7, 8}},
      {u"1,2,3", {0, 0, 0, 0}},  // three parts: no box, the text stays
      {u"1,2,3,4,5", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    OcrPageResult page;
    OcrLine line;
    line.boundingBox = c.box;
    line.words = u"eHl6";
    line.hasBoundingBox = line.hasWords = true;
    page.lines = {line};
    const auto blocks = OcrEngine::ToOcrText(&page)->Blocks();
    EXPECT_EQ(blocks[0]->Box(), c.expected) << ToUtf8(c.box);
    EXPECT_EQ(blocks[0]->Text(), u"xyz");
  }
}

TEST(OcrEngineTest, ToOcrTextFailsOnBadBoxTextOrScore) {
  for (const char* json : {
           R"({"lines":[{"boundingBox":"1,2,x,4","words":""}]})",
           R"({"lines":[{"boundingBox":"1,2,3,4","words":"not base64!"}]})",
           R"({"lines":[{"boundingBox":"1,2,3,4","words":"","score":1.5}]})",
           R"({"lines":[{"boundingBox":"1,2,3,4","words":"","score":-0.1}]})",
           R"({"lines":[{"boundingBox":"1,2,3,4"}]})",
       }) {
    const auto page = OcrEngine::ParseAnswer(json);
    ASSERT_TRUE(page) << json;
    EXPECT_THROW(OcrEngine::ToOcrText(&*page), Exception) << json;
  }
}

TEST(OcrEngineTest, ToOcrTextJoinsOnlyNonEmptyLaterBlocks) {
  const auto page = OcrEngine::ParseAnswer(R"({"lines":[
    {"boundingBox":"0,0,1,1","words":"","score":0.0},
    {"boundingBox":"0,0,1,1","words":"YQ==","score":0.0},
    {"boundingBox":"0,0,1,1","words":"","score":0.0},
    {"boundingBox":"0,0,1,1","words":"Yg==","score":0.0}]})");
  ASSERT_TRUE(page);
  EXPECT_EQ(OcrEngine::ToOcrText(&*page)->ToString(), u"\na\nb");
}

}  // namespace
}  // namespace nelto::ocr
