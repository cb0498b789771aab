// The built stand-in, loaded as the library loads it, on pages whose text and
// ink boxes are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "decode_config.h"
#include "model_folder.h"
#include "recogniser_test_support.h"

namespace nelto::recogniser {
namespace {

namespace fs = std::filesystem;
using test::decodeConfig;
using test::scrambledUtf8;

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

Box parseBox(const std::string& text) {
  Box b;
  EXPECT_EQ(std::sscanf(text.c_str(), "%d,%d,%d,%d", &b.x, &b.y, &b.w, &b.h), 4) << text;
  return b;
}

struct Line {
  Box box;
  std::string text;
  double score = 0;
};

struct Page {
  std::vector<Line> lines;
  nlohmann::json json;
};

const std::string kTestData = NELTO_TESTDATA_DIR;

class StandInTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { decode_ = test::loadOcrDecode(NELTO_RECOGNISER_PATH); }
  void SetUp() override { ASSERT_NE(decode_, nullptr) << "cannot load " << NELTO_RECOGNISER_PATH; }

  static std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

  // The raw answer, or nothing for NULL.
  static std::optional<std::string> call(const std::string& config, const std::string& image,
                                         const std::optional<std::string>& scrambled = std::nullopt) {
    const std::string name = scrambled ? *scrambled : scrambledUtf8(fileName(image));
    const char* answer = decode_(config.c_str(), image.c_str(), name.c_str());
    if (!answer) return std::nullopt;
    return std::string(answer);
  }

  static Page parse(const std::string& answer) {
    Page page;
    page.json = nlohmann::json::parse(answer);
    for (const auto& l : page.json.at("lines"))
      page.lines.push_back({parseBox(l.at("boundingBox")), test::base64Decode(l.at("words")), l.at("score")});
    return page;
  }

  static std::vector<std::string> texts(const Page& page) {
    std::vector<std::string> out;
    for (const Line& l : page.lines) out.push_back(l.text);
    return out;
  }

  static std::string defaultConfig(const std::string& angle = "1", const std::string& threads = "10") {
    return decodeConfig(NELTO_MODEL_COMMON_DIR, NELTO_MODEL_ENGLISH_DIR, angle, threads);
  }

  static void expectEncloses(const Box& got, const Box& ink) {
    // Tesseract's line box leaves out the faintest anti-aliased edge pixels.
    constexpr int kSlack = 3, kLoose = 12;
    EXPECT_LE(got.x, ink.x + kSlack);
    EXPECT_LE(got.y, ink.y + kSlack);
    EXPECT_GE(got.x + got.w, ink.x + ink.w - kSlack);
    EXPECT_GE(got.y + got.h, ink.y + ink.h - kSlack);
    EXPECT_GE(got.x, ink.x - kLoose);
    EXPECT_GE(got.y, ink.y - kLoose);
    EXPECT_LE(got.x + got.w, ink.x + ink.w + kLoose);
    EXPECT_LE(got.y + got.h, ink.y + ink.h + kLoose);
  }

  static inline test::OcrDecodeFn decode_ = nullptr;
};

TEST_F(StandInTest, ReadsEveryLineOfACleanPageInEachFormat) {
  const auto expected = test::readLines(kTestData + "/page.txt");
  const auto inkBoxes = test::readLines(kTestData + "/page.boxes");
  ASSERT_EQ(expected.size(), 5u);
  for (const char* image : {"page.png", "page.jpg", "page.tif"}) {
    SCOPED_TRACE(image);
    const auto answer = call(defaultConfig(), kTestData + "/" + image);
    ASSERT_TRUE(answer);
    const Page page = parse(*answer);
    EXPECT_EQ(texts(page), expected);
    ASSERT_EQ(page.lines.size(), inkBoxes.size());
    for (std::size_t i = 0; i < inkBoxes.size(); ++i) {
      SCOPED_TRACE(i);
      expectEncloses(page.lines[i].box, parseBox(inkBoxes[i]));
      EXPECT_GT(page.lines[i].score, 0.5);
      EXPECT_LE(page.lines[i].score, 1.0);
    }
    EXPECT_EQ(page.json.at("language"), "en");
    EXPECT_EQ(page.json.at("orientation"), "0");
    EXPECT_EQ(page.json.at("textAngle"), 0);
    // The library reads a number without a decimal point as an integer and
    // refuses the answer: every score and the cost carry six decimals.
    const std::regex score("\"score\":[0-9]+\\.[0-9]{6}[,}]");
    EXPECT_EQ(std::distance(std::sregex_iterator(answer->begin(), answer->end(), score), std::sregex_iterator()), 5);
    EXPECT_TRUE(std::regex_search(*answer, std::regex("\"cost\":[0-9]+\\.[0-9]{6}\\}$"))) << *answer;
  }
}

// Each quarter turn of the small page: the text reads as drawn, the answer
// says how far the page stood turned, and every box lies on the page as given.
// The half turn is the one that an upright reading could take for upright:
// read as given it comes out at fair confidence as garbage.
TEST_F(StandInTest, TurnedPagesAreReadUprightWithBoxesOnThePageAsGiven) {
  const auto expected = test::readLines(kTestData + "/page.txt");
  const auto inkBoxes = test::readLines(kTestData + "/page.boxes");
  constexpr int kWidth = 1240, kHeight = 600;  // the page upright
  struct Case {
    const char* file;
    int angle;
    std::function<Box(const Box&)> turn;  // an upright box on the turned page
  } cases[] = {
      {"page_rot90.png", 90, [](const Box& b) { return Box{kHeight - b.y - b.h, b.x, b.h, b.w}; }},
      {"page_rot180.png", 180, [](const Box& b) { return Box{kWidth - b.x - b.w, kHeight - b.y - b.h, b.w, b.h}; }},
      {"page_rot270.png", 270, [](const Box& b) { return Box{b.y, kWidth - b.x - b.w, b.h, b.w}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto answer = call(defaultConfig(), kTestData + "/" + c.file);
    ASSERT_TRUE(answer);
    const Page page = parse(*answer);
    EXPECT_EQ(texts(page), expected);
    EXPECT_EQ(page.json.at("orientation"), std::to_string(c.angle));
    EXPECT_EQ(page.json.at("textAngle"), c.angle);
    ASSERT_EQ(page.lines.size(), inkBoxes.size());
    for (std::size_t i = 0; i < inkBoxes.size(); ++i) {
      SCOPED_TRACE(i);
      expectEncloses(page.lines[i].box, c.turn(parseBox(inkBoxes[i])));
      EXPECT_GT(page.lines[i].score, 0.5);
    }
  }

  // With the classifier switched off in the configuration the page is not
  // turned (Tesseract's layout analysis may still find the vertical lines).
  for (const char* file : {"page_rot90.png", "page_rot180.png"}) {
    const auto unturned = call(defaultConfig("0"), kTestData + "/" + file);
    ASSERT_TRUE(unturned);
    EXPECT_EQ(parse(*unturned).json.at("orientation"), "0") << file;
    EXPECT_EQ(parse(*unturned).json.at("textAngle"), 0) << file;
  }
}

// Lines joined by blanks, runs of white space squeezed.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines)
    for (const char ch : line + " ")
      if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

double characterErrorRate(const std::string& expected, const std::string& got) {
  std::vector<std::size_t> row(got.size() + 1);
  for (std::size_t j = 0; j <= got.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= expected.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= got.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (expected[i - 1] == got[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return static_cast<double>(row[got.size()]) / static_cast<double>(expected.size());
}

// Pages laid askew: drawn with turned glyphs (not by turning a picture), so the
// ink box of each line is known. The dense page skewed by 2 degrees loses most
// of its lines when read as it is.
TEST_F(StandInTest, SkewedPagesReadAsWellAsUprightOnesWithBoxesOnThePageAsGiven) {
  struct Case {
    const char* page;
    const char* text;
  } cases[] = {
      {"page_a4_skew2", "page_a4.txt"},
      {"page_a4_skew-3", "page_a4.txt"},
      {"page_sparse_skew2", "page_sparse.txt"},
      {"page_sparse_skew-3", "page_sparse.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const auto expected = test::readLines(kTestData + "/" + c.text);
    const auto inkBoxes = test::readLines(kTestData + "/" + c.page + ".boxes");
    const auto answer = call(defaultConfig(), kTestData + "/" + c.page + ".png");
    ASSERT_TRUE(answer);
    const Page page = parse(*answer);
    EXPECT_LE(characterErrorRate(joined(expected), joined(texts(page))), 0.02);
    EXPECT_EQ(page.json.at("textAngle"), 0);
    ASSERT_EQ(page.lines.size(), inkBoxes.size());
    for (std::size_t i = 0; i < inkBoxes.size(); ++i) {
      SCOPED_TRACE(i);
      const Box& got = page.lines[i].box;
      EXPECT_GE(got.x, 0);
      EXPECT_GE(got.y, 0);
      EXPECT_LE(got.x + got.w, 2480);
      EXPECT_LE(got.y + got.h, 3508);
      // The box that encloses the line's box turned back: about the ink box of
      // the turned line.
      expectEncloses(got, parseBox(inkBoxes[i]));
    }
  }
}

TEST_F(StandInTest, WrongScrambledNameAnswersNull) {
  const std::string image = kTestData + "/page.png";
  const std::string cases[] = {
      "page.png",                          // not scrambled
      scrambledUtf8("page.jpg"),           // another file's name
      scrambledUtf8(image),                // the whole path
      scrambledUtf8("page.pn"),            // one unit short
      "",
      std::string("\xC0\x80", 2),          // no UTF-8
  };
  for (const std::string& name : cases) EXPECT_FALSE(call(defaultConfig(), image, name)) << name;
}

TEST_F(StandInTest, UnusableArgumentsAnswerNull) {
  const std::string image = kTestData + "/page.png";
  const std::string name = scrambledUtf8("page.png");
  EXPECT_EQ(decode_(nullptr, image.c_str(), name.c_str()), nullptr);
  EXPECT_EQ(decode_(defaultConfig().c_str(), nullptr, name.c_str()), nullptr);
  EXPECT_EQ(decode_(defaultConfig().c_str(), image.c_str(), nullptr), nullptr);

  const std::string english = NELTO_MODEL_ENGLISH_DIR;
  struct Case {
    const char* what;
    std::string config;
  };
  const Case configs[] = {
      {"empty", ""},
      {"no recognition folder", std::regex_replace(defaultConfig(), std::regex("rec_model_dir[^\n]*\n"), "")},
      {"no character list", std::regex_replace(defaultConfig(), std::regex("char_list_file[^\n]*\n"), "")},
      {"missing recognition folder", decodeConfig(NELTO_MODEL_COMMON_DIR, english + "/missing")},
      {"language folder as common folder", decodeConfig(english, english)},
  };
  for (const Case& c : configs) EXPECT_FALSE(call(c.config, image)) << c.what;
}

TEST_F(StandInTest, ImageThatDoesNotDecodeAnswersNull) {
  test::TempFolder dir;
  const std::string png = test::readAll(kTestData + "/page.png");
  test::writeAll(dir / "garbage.png", "\x89PNG\r\n\x1a\n this is no picture");
  test::writeAll(dir / "empty.png", "");
  test::writeAll(dir / "truncated.png", png.substr(0, 40));
  for (const char* name : {"garbage.png", "empty.png", "truncated.png", "missing.png"})
    EXPECT_FALSE(call(defaultConfig(), dir / name)) << name;
}

TEST_F(StandInTest, ExportsOnlyOcrDecode) {
  for (const char* library : {NELTO_RECOGNISER_PATH, NELTO_DOUBLE_PATH}) {
    const std::string command = std::string("nm -D --defined-only '") + library + "'";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> names;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      const auto last = line.find_last_of(' ');
      names.insert(line.substr(last + 1, line.find_last_not_of("\n") - last));
    }
    EXPECT_EQ(::pclose(p), 0);
    EXPECT_EQ(names, std::set<std::string>{"OcrDecode"}) << library;
  }
}

TEST_F(StandInTest, AnswerBelongsToTheCallingThread) {
  const std::string image = kTestData + "/page.png";
  const auto expected = test::readLines(kTestData + "/page.txt");
  const char* mine = decode_(defaultConfig().c_str(), image.c_str(), scrambledUtf8("page.png").c_str());
  ASSERT_NE(mine, nullptr);
  const std::string before = mine;

  // Two threads at once, each with its own engine: the same page gives the
  // same text, and no thread's answer overwrites another's.
  std::array<std::optional<std::string>, 2> answers;
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < answers.size(); ++t)
    threads.emplace_back([&, t] { answers[t] = call(defaultConfig(), image); });
  for (auto& t : threads) t.join();
  for (const auto& a : answers) {
    ASSERT_TRUE(a);
    EXPECT_EQ(texts(parse(*a)), expected);
  }
  EXPECT_EQ(std::string(mine), before);
}

// A page of one line is read in one pass on the calling thread, however many
// threads the configuration grants: the answer is the one-thread answer to
// the last digit, which a line-by-line reading would not give.
TEST_F(StandInTest, OneLinePageIsReadInOnePass) {
  const std::string image = kTestData + "/page_line.png";
  const auto severalThreads = call(defaultConfig("1", "10"), image);
  const auto oneThread = call(defaultConfig("1", "1"), image);
  ASSERT_TRUE(severalThreads && oneThread);
  const Page page = parse(*severalThreads);
  EXPECT_EQ(texts(page), test::readLines(kTestData + "/page_line.txt"));
  ASSERT_EQ(page.lines.size(), 1u);
  expectEncloses(page.lines[0].box, parseBox(test::readLines(kTestData + "/page_line.boxes").at(0)));
  const auto withoutCost = [](const std::string& answer) { return answer.substr(0, answer.rfind("\"cost\"")); };
  EXPECT_EQ(withoutCost(*severalThreads), withoutCost(*oneThread));
}

// The same page read on one thread (in one pass) and on several (line by
// line from one layout analysis): the same lines in the same order with the
// same text and orientation, and boxes and scores within what reading a line
// on its own changes. Measured on these pages: boxes the same to the pixel,
// scores within 0.003.
class StandInThreadsTest : public StandInTest {
 protected:
  // One page read both ways; the worst differences seen are kept.
  static void expectTheSameAnswer(const char* file, int& worstBox, double& worstScore) {
    constexpr int kBoxTolerance = 2;
    constexpr double kScoreTolerance = 0.01;
    SCOPED_TRACE(file);
    const auto one = call(defaultConfig("1", "1"), kTestData + "/" + file);
    const auto several = call(defaultConfig("1", "10"), kTestData + "/" + file);
    ASSERT_TRUE(one && several);
    const Page a = parse(*one), b = parse(*several);
    EXPECT_EQ(texts(a), texts(b));
    EXPECT_EQ(a.json.at("textAngle"), b.json.at("textAngle"));
    EXPECT_EQ(a.json.at("orientation"), b.json.at("orientation"));
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
      SCOPED_TRACE(i);
      const Box &p = a.lines[i].box, &q = b.lines[i].box;
      for (const int d : {p.x - q.x, p.y - q.y, p.w - q.w, p.h - q.h}) {
        EXPECT_LE(std::abs(d), kBoxTolerance);
        worstBox = std::max(worstBox, std::abs(d));
      }
      EXPECT_NEAR(a.lines[i].score, b.lines[i].score, kScoreTolerance);
      worstScore = std::max(worstScore, std::abs(a.lines[i].score - b.lines[i].score));
    }
  }
};

TEST_F(StandInThreadsTest, OneThreadAndSeveralGiveTheSameAnswer) {
  int worstBox = 0;
  double worstScore = 0;
  for (const char* file : {"page.png", "page_sparse.png", "page_a4.png", "page_a4_skew2.png", "page_sparse_rot180.png",
                           "page_rot270.png", "page_rot90.png"})
    expectTheSameAnswer(file, worstBox, worstScore);
  RecordProperty("worst_box_difference", worstBox);
  RecordProperty("worst_score_difference", std::to_string(worstScore));
}

// On A4 pages a helper glances at the orientation while the layout is
// analysed, and the lines are read the way it found: a quarter turn either
// way (the likelier one, and the other), and on its head. The answer is the
// one the single pass, judged afterwards, gives.
TEST_F(StandInThreadsTest, PagesReadTheWayAGlanceFoundGiveTheSameAnswer) {
  int worstBox = 0;
  double worstScore = 0;
  for (const char* file : {"page_sparse_rot90.png", "page_sparse_rot270.png", "page_a4_rot180.png"})
    expectTheSameAnswer(file, worstBox, worstScore);
  RecordProperty("worst_box_difference", worstBox);
  RecordProperty("worst_score_difference", std::to_string(worstScore));
}

// Several callers at once, each page granted ten threads: the pool lends
// recognisers to all of them, and every page reads as drawn.
TEST_F(StandInThreadsTest, CallersAtOnceShareThePool) {
  const std::string pages[] = {"page.png", "page_sparse.png", "page_rot180.png", "page_sparse_skew2.png"};
  std::array<std::optional<std::string>, 4> answers;
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < answers.size(); ++t)
    threads.emplace_back([&, t] { answers[t] = call(defaultConfig("1", "10"), kTestData + "/" + pages[t]); });
  for (auto& t : threads) t.join();
  const auto small = test::readLines(kTestData + "/page.txt"), sparse = test::readLines(kTestData + "/page_sparse.txt");
  for (std::size_t t = 0; t < answers.size(); ++t) {
    SCOPED_TRACE(pages[t]);
    ASSERT_TRUE(answers[t]);
    EXPECT_EQ(texts(parse(*answers[t])), pages[t].find("sparse") == std::string::npos ? small : sparse);
  }
}

// A copy of the model folders that a test may spoil.
class ModelCopyTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    fs::copy(NELTO_MODEL_COMMON_DIR, common_, fs::copy_options::recursive);
    fs::copy(NELTO_MODEL_ENGLISH_DIR, english_, fs::copy_options::recursive);
  }
  std::string config() const { return decodeConfig(common_, english_); }

  // Rewrites a file and moves its time stamp on, so that a change within the
  // file system's time resolution is still seen.
  static void rewrite(const std::string& path, const std::string& content) {
    const auto stamp = fs::exists(path) ? fs::last_write_time(path) : fs::file_time_type::clock::now();
    test::writeAll(path, content);
    fs::last_write_time(path, stamp + std::chrono::seconds(2));
  }

  static void writeInfo(const std::string& folder, const std::string& name, const std::string& version) {
    rewrite(folder + "/" + name + "_info", "version " + version + "\nsha256 " +
                                               sha256Hex(test::readAll(folder + "/" + name + "_model")) + "\n");
  }

  test::TempFolder dir_;
  std::string common_ = dir_ / "common";
  std::string english_ = dir_ / "English_1.01";
};

TEST_F(ModelCopyTest, ModelThatFailsItsCheckAnswersNull) {
  struct Case {
    const char* what;
    std::function<void(const std::string& common, const std::string& english)> spoil;
  };
  auto flipByte = [](const std::string& path) {
    std::string data = test::readAll(path);
    data[data.size() / 2] = static_cast<char>(data[data.size() / 2] ^ 0x5A);
    rewrite(path, data);
  };
  const Case cases[] = {
      {"rec_model changed", [&](auto&, auto& e) { flipByte(e + "/rec_model"); }},
      {"cls_model changed", [&](auto& c, auto&) { flipByte(c + "/cls_model"); }},
      {"dec_model changed", [&](auto& c, auto&) { rewrite(c + "/dec_model", test::readAll(c + "/dec_model") + "#\n"); }},
      {"rec_info names the digest of another model",
       [&](auto& c, auto& e) { rewrite(e + "/rec_info", "version 1.01\nsha256 " + sha256Hex(test::readAll(c + "/cls_model")) + "\n"); }},
      {"dec_info without version",
       [&](auto& c, auto&) { rewrite(c + "/dec_info", "sha256 " + sha256Hex(test::readAll(c + "/dec_model")) + "\n"); }},
      {"rec_info missing", [&](auto&, auto& e) { fs::remove(e + "/rec_info"); }},
      {"cls_params missing", [&](auto& c, auto&) { fs::remove(c + "/cls_params"); }},
      {"keys.txt missing", [&](auto&, auto& e) { fs::remove(e + "/keys.txt"); }},
      {"keys.txt empty", [&](auto&, auto& e) { rewrite(e + "/keys.txt", "\n"); }},
      {"page segmentation mode that reads no text",
       [&](auto& c, auto&) {
         rewrite(c + "/dec_model", "page_segmentation_mode 0\n");
         writeInfo(c, "dec", "1.0");
       }},
      {"unknown layout setting",
       [&](auto& c, auto&) { rewrite(c + "/dec_params", "no_such_tesseract_setting 1\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder fresh;
    const std::string common = fresh / "common", english = fresh / "English_1.01";
    fs::copy(common_, common, fs::copy_options::recursive);
    fs::copy(english_, english, fs::copy_options::recursive);
    c.spoil(common, english);
    EXPECT_FALSE(call(decodeConfig(common, english), kTestData + "/page.png"));
  }
}

TEST_F(ModelCopyTest, ReplacedModelIsCheckedAgainOnTheSameThread) {
  const std::string image = kTestData + "/page.png";
  ASSERT_TRUE(call(config(), image));
  const std::string original = test::readAll(english_ + "/rec_model");
  std::string spoiled = original;
  spoiled[100] = static_cast<char>(spoiled[100] ^ 1);
  rewrite(english_ + "/rec_model", spoiled);
  EXPECT_FALSE(call(config(), image));
  rewrite(english_ + "/rec_model", original);
  const auto answer = call(config(), image);
  ASSERT_TRUE(answer);
  EXPECT_EQ(texts(parse(*answer)), test::readLines(kTestData + "/page.txt"));
}

TEST_F(ModelCopyTest, CharacterListLimitsTheAnswer) {
  std::string keys;
  for (char c = '!'; c <= '~'; ++c)
    if (c != 'x' && c != 'q') keys += std::string(1, c) + "\n";
  rewrite(english_ + "/keys.txt", keys);
  const auto answer = call(config(), kTestData + "/page.png");
  ASSERT_TRUE(answer);
  const auto got = texts(parse(*answer));
  ASSERT_EQ(got.size(), 5u);
  for (const std::string& line : got) {
    EXPECT_EQ(line.find('x'), std::string::npos) << line;
    EXPECT_EQ(line.find('q'), std::string::npos) << line;
  }
  EXPECT_EQ(got[2], "Seven bright stars shine");  // a line without either
}

}  // namespace
}  // namespace nelto::recogniser
