// The scriptable double: each script mode, the call record, and the checks it
// records about the image and the scrambled name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "recogniser_test_support.h"

namespace nelto::recogniser {
namespace {

using nlohmann::json;

class DoubleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { decode_ = test::loadOcrDecode(NELTO_DOUBLE_PATH); }
  void SetUp() override {
    ASSERT_NE(decode_, nullptr) << "cannot load " << NELTO_DOUBLE_PATH;
    test::writeAll(image_, test::readAll(std::string(NELTO_TESTDATA_DIR) + "/page.png"));
  }

  void script(const std::string& text) { test::writeAll(dir_ / "double_script.json", text); }

  std::optional<std::string> call(const std::string& image, const std::string& scrambled) {
    const char* a = decode_(config_.c_str(), image.c_str(), scrambled.c_str());
    return a ? std::optional<std::string>(a) : std::nullopt;
  }
  std::optional<std::string> call() { return call(image_, test::scrambledUtf8("5e1c.png")); }

  std::vector<json> records() const {
    std::vector<json> out;
    for (const std::string& line : test::readLines(dir_ / "double_calls.jsonl")) out.push_back(json::parse(line));
    return out;
  }

  static inline test::OcrDecodeFn decode_ = nullptr;
  test::TempFolder dir_;
  std::string config_ = test::decodeConfig(dir_.path(), dir_ / "English_1.01");
  std::string image_ = dir_ / "5e1c.png";
};

TEST_F(DoubleTest, AnswersWhatTheScriptSays) {
  struct Case {
    const char* script;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {R"({"mode":"text","text":"{\"lines\":[],\"cost\":1.0}"})", R"({"lines":[],"cost":1.0})"},
      {R"({"mode":"text","text":"not json"})", "not json"},
      {R"({"mode":"empty"})", ""},
      {R"({"mode":"nonobject"})", "[]"},
      {R"({"mode":"null"})", std::nullopt},
      {R"({"mode":"no such mode"})", std::nullopt},
      {R"(["not an object"])", std::nullopt},
      {R"({"sequence":[]})", std::nullopt},
      {"{ broken", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    script(c.script);
    EXPECT_EQ(call(), c.answer);
  }
  ASSERT_EQ(records().size(), std::size(cases));
  EXPECT_TRUE(records().back()["scriptError"]);
  EXPECT_EQ(records().back()["answer"], nullptr);
}

TEST_F(DoubleTest, WithoutScriptAnswersOneLineCoveringThePicture) {
  const auto answer = call();
  ASSERT_TRUE(answer);
  const json a = json::parse(*answer);
  ASSERT_EQ(a["lines"].size(), 1u);
  EXPECT_EQ(a["lines"][0]["boundingBox"], "0,0,1240,600");
  EXPECT_EQ(test::base64Decode(a["lines"][0]["words"]), "double");
  EXPECT_NE(answer->find("\"score\":1.000000"), std::string::npos);
}

TEST_F(DoubleTest, SequenceTakesOneStepPerCallAndRepeatsTheLast) {
  script(R"({"sequence":[{"mode":"null"},{"mode":"empty"},{"mode":"text","text":"{}"}]})");
  EXPECT_EQ(call(), std::nullopt);
  EXPECT_EQ(call(), "");
  EXPECT_EQ(call(), "{}");
  EXPECT_EQ(call(), "{}");
  const auto r = records();
  ASSERT_EQ(r.size(), 4u);
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i]["call"], i);
  EXPECT_EQ(r[0]["mode"], "null");
  EXPECT_EQ(r[3]["mode"], "text");
}

TEST_F(DoubleTest, RecordsTheArgumentsAndWhatItFoundOfThem) {
  test::writeAll(dir_ / "half.png", test::readAll(image_).substr(0, 2000));
  test::writeAll(dir_ / "text.png", "no picture");
  call();
  call(dir_ / "half.png", test::scrambledUtf8("half.png"));
  call(dir_ / "text.png", test::scrambledUtf8("text.png"));
  call(dir_ / "gone.png", test::scrambledUtf8("gone.png"));
  call(image_, "5e1c.png");  // not scrambled

  const auto r = records();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0]["config"], config_);
  EXPECT_EQ(r[0]["imagePath"], image_);
  EXPECT_EQ(r[0]["scrambledName"], test::scrambledUtf8("5e1c.png"));
  const char16_t key[5] = {NELTO_SCRAMBLE_KEY_UNITS};
  EXPECT_EQ(r[0]["scrambledUnits"], json::array({'5' ^ key[0], 'e' ^ key[1], '1' ^ key[2], 'c' ^ key[3], '.' ^ key[4],
                                                 'p' ^ key[0], 'n' ^ key[1], 'g' ^ key[2]}));
  struct Expect {
    bool exists, decodes, matches;
    int width, height;
  };
  const Expect expected[] = {{true, true, true, 1240, 600},
                             {true, false, true, 0, 0},
                             {true, false, true, 0, 0},
                             {false, false, true, 0, 0},
                             {true, true, false, 1240, 600}};
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i]["imageExists"], expected[i].exists);
    EXPECT_EQ(r[i]["pngDecodes"], expected[i].decodes);
    EXPECT_EQ(r[i]["nameMatches"], expected[i].matches);
    EXPECT_EQ(r[i]["imageWidth"], expected[i].width);
    EXPECT_EQ(r[i]["imageHeight"], expected[i].height);
  }
  // Like the real recogniser, a name that does not match gets no answer.
  EXPECT_EQ(r[4]["answer"], nullptr);
}

TEST_F(DoubleTest, CheckNameFalseAnswersDespiteAWrongName) {
  script(R"({"mode":"text","text":"{}","checkName":false})");
  EXPECT_EQ(call(image_, "wrong"), "{}");
  script(R"({"mode":"text","text":"{}"})");
  EXPECT_EQ(call(image_, "wrong"), std::nullopt);
}

TEST_F(DoubleTest, ConfigurationWithoutModelFolderAnswersNullAndRecordsNothing) {
  const std::string name = test::scrambledUtf8("5e1c.png");
  EXPECT_EQ(decode_("use_gpu 0\n", image_.c_str(), name.c_str()), nullptr);
  EXPECT_EQ(decode_(nullptr, image_.c_str(), name.c_str()), nullptr);
  EXPECT_TRUE(records().empty());
  // Missing image path and scrambled name are recorded as null.
  EXPECT_EQ(decode_(config_.c_str(), nullptr, nullptr), nullptr);
  ASSERT_EQ(records().size(), 1u);
  EXPECT_EQ(records()[0]["imagePath"], nullptr);
  EXPECT_EQ(records()[0]["scrambledName"], nullptr);
}

}  // namespace
}  // namespace nelto::recogniser
