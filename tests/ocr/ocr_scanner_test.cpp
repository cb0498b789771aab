// The scanner's state rules and the result objects.
#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "ocr/builtin_ocr_engine.h"
#include "ocr/configure_options.h"
#include "ocr/external_ocr_engine.h"
#include "ocr/image_input.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_text.h"

using namespace nelto;
using namespace nelto::ocr;

namespace {

// An engine that answers from a script: a result, or a failure.
class ScriptedEngine final : public OcrEngine {
 public:
  explicit ScriptedEngine(std::vector<std::shared_ptr<IOCRText>> answers) : answers_(std::move(answers)) {}
  std::shared_ptr<IOCRText> Process(ImageInput&) override {
    if (next_ >= answers_.size() || !answers_[next_]) {
      ++next_;
      throw OcrException(kOcrFailed);
    }
    return answers_[next_++];
  }

 private:
  std::vector<std::shared_ptr<IOCRText>> answers_;
  size_t next_ = 0;
};

std::shared_ptr<IOCRText> TextOf(std::vector<std::u16string> lines) {
  std::vector<std::shared_ptr<IOCRTextBlock>> blocks;
  for (auto& l : lines) blocks.push_back(std::make_shared<OcrTextBlock>(l, Rectangle{}, 0.5f));
  return std::make_shared<OcrText>(std::move(blocks));
}

MemoryStream Bytes() { return MemoryStream(std::vector<uint8_t>{1, 2, 3}); }

}  // namespace

TEST(OcrScanner, AFailedScanKeepsTheEarlierResult) {
  OcrScanner scanner;
  EXPECT_THROW(
      {
        try {
          scanner.Text();
        } catch (const OcrException& e) {
          EXPECT_STREQ(e.what(), "Run Process first.");
          throw;
        }
      },
      OcrException);
  auto first = TextOf({u"one"});
  scanner.UseEngine(std::make_unique<ScriptedEngine>(std::vector<std::shared_ptr<IOCRText>>{first, nullptr}));
  auto stream = Bytes();
  EXPECT_TRUE(scanner.Scan(stream, 2));
  EXPECT_EQ(scanner.Text(), first);
  EXPECT_THROW(scanner.Scan(stream, 2), OcrException);
  EXPECT_EQ(scanner.Text(), first);
}

TEST(OcrScanner, AFailedImageInputKeepsThePreviousOne) {
  OcrScanner scanner;
  scanner.UseEngine(std::make_unique<ScriptedEngine>(std::vector<std::shared_ptr<IOCRText>>{TextOf({u"a"})}));
  auto stream = Bytes();
  scanner.Scan(stream, 2);
  ImageInput* before = scanner.CurrentImageInput();
  EXPECT_THROW(scanner.Scan(u"page.txt"), OcrException);
  EXPECT_EQ(scanner.CurrentImageInput(), before);
  EXPECT_FALSE(before->IsDisposed());
}

TEST(OcrScanner, AFailedConfigurationKeepsTheEngine) {
  OcrScanner scanner;
  auto engine = std::make_unique<ScriptedEngine>(std::vector<std::shared_ptr<IOCRText>>{});
  OcrEngine* installed = engine.get();
  scanner.UseEngine(std::move(engine));
  for (const char16_t* path : {u"", u"/nonexistent/models"}) {
    try {
      scanner.ConfigureDependencies(ConfigureOptions(path, u"en"));
      FAIL() << "configured from a missing directory";
    } catch (const OcrException& e) {
      EXPECT_STREQ(e.what(), "The model path is not exist or empty,please check!");
    }
    EXPECT_EQ(scanner.Engine(), installed);
  }
}

TEST(OcrScanner, NoImageInputIsReportedAsSuch) {
  OcrScanner scanner;
  scanner.Dispose();  // nothing to dispose: no failure
  auto stream = Bytes();
  scanner.UseEngine(std::make_unique<ScriptedEngine>(std::vector<std::shared_ptr<IOCRText>>{TextOf({u"x"})}));
  EXPECT_TRUE(scanner.Scan(stream, 1));
  scanner.Dispose();
  scanner.Dispose();  // repeated: harmless
}

TEST(OcrScanner, OverrideTextKeepsTheLanguageOneElement) {
  EXPECT_EQ(OcrScanner::BuildOverrideText(u""), u"");
  EXPECT_EQ(OcrScanner::BuildOverrideText(u"english"), u"<configs><lang>english</lang></configs>");
  EXPECT_EQ(OcrScanner::BuildOverrideText(u"a<b&c>"), u"<configs><lang>a&lt;b&amp;c&gt;</lang></configs>");
}

TEST(OcrText, JoinedTextRules) {
  struct Case {
    std::vector<std::u16string> lines;
    std::u16string joined;
  } cases[] = {
      {{u"a", u"", u"b"}, u"a\nb"},
      {{u"", u"x"}, u"\nx"},
      {{u"", u""}, u""},
      {{u"one\ntwo"}, u"one\ntwo"},
      {{}, u""},
  };
  for (const Case& c : cases) {
    auto text = TextOf(c.lines);
    EXPECT_EQ(text->ToString(), c.joined);
    EXPECT_EQ(text->ToString(), c.joined);  // kept, not recomputed differently
  }
  EXPECT_THROW(OcrText{std::nullopt}, ArgumentNullException);
}

TEST(OcrTextBlock, ConfidenceMustLieInTheUnitRange) {
  OcrTextBlock block(u"t", Rectangle{1, 2, 3, 4}, 0.25f);
  for (float ok : {0.0f, 1.0f, 0.5f}) {
    block.SetConfidence(ok);
    EXPECT_EQ(block.Confidence(), ok);
  }
  for (float bad : {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_THROW(block.SetConfidence(bad), ArgumentException);
    EXPECT_EQ(block.Confidence(), 0.5f);
  }
  EXPECT_EQ(block.TextBlock(), nullptr);
  EXPECT_EQ(block.Level(), 0);
  EXPECT_FALSE(block.IsTruncated());
}
