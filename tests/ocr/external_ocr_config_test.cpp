/*
 * Builds small model directories around an ocr.xml and checks what ExternalOcrConfig makes of
 * them: the resolved folders, the language, the padding, the switches and the parameter text for
 * the recogniser. Tests construct the config directly and read its getters, or construct
 * ExternalOcrEngine and look at the exception that wraps the cause. The directory has to be on
 * disk before either constructor runs, because both read it at once. The last test goes on to
 * whole scans and reads the log file they leave in the scratch directory.
 */
#include "ocr/external_ocr_config.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/embedded_resources.h"
#include "ocr/external_ocr_engine.h"
#include "ocr/image_input.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::WriteFile;

// The scratch directory also serves as the current directory: a root of plain "dir" resolves
// inside it, and the log and the Temp folder appear in it. Each test gets a fixture object, and so
// a directory, of its own.
class ExternalOcrConfigTest : public ::testing::Test {
 protected:
  // A model directory "dir" with the folders "models" and "lib" and an ocr.xml
  // holding these configs (and anything else given after them).
  void MakeModelDirectory(const std::string& configs, const std::string& after = "") {
    // create_directories accepts folders that already exist, so a loop may call this once per
    // case; the folders stay and only ocr.xml is written anew.
    fs::create_directories(scratch_.Path() / "dir/models");
    fs::create_directories(scratch_.Path() / "dir/lib");
    WriteFile(scratch_.Path() / "dir/ocr.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ocr><platform>rapid</platform><version>1.0</version>"
              "<configs>" + configs + "</configs>" + after + "</ocr>");
  }
  std::u16string Root() const { return FromUtf8((scratch_.Path() / "dir").string()); }
  std::u16string Full(const std::string& relative) const { return FromUtf8((scratch_.Path() / relative).string()); }

  // The inner message of the engine's configuration failure.
  std::string ConfigurationFailure(const std::u16string& overrideText = u"") {
    // Constructing the engine is enough to read the configuration, so no scan is needed to provoke
    // the failure. The outer message is checked here, which lets callers that ignore the returned
    // inner message still test something.
    try {
      ExternalOcrEngine engine(Root(), overrideText);
    } catch (const OcrException& failure) {
      EXPECT_STREQ(failure.what(), "ocr parameter configuration exception.");
      return testing::InnerMessage(failure);
    }
    // ADD_FAILURE records the failure and goes on; FAIL would not compile here, as it returns
    // without a value and this function returns a string.
    ADD_FAILURE() << "the engine was made";
    return {};
  }

  ScratchDirectory scratch_;
};

// Both paths are relative and count from the model directory, so they match the folders that
// MakeModelDirectory creates.
constexpr const char* kBasic = "<modelPath>models</modelPath><libPath>lib</libPath><lang>english</lang>";

TEST_F(ExternalOcrConfigTest, ReadsAndResolvesTheConfigs) {
  // The blanks around 12 show that the padding text is trimmed before it is parsed.
  MakeModelDirectory(std::string(kBasic) + "<autoSort>1</autoSort><padding> 12 </padding>",
                     "<extra><ocrlog>1</ocrlog></extra>");
  const ExternalOcrConfig config(Root(), u"");
  EXPECT_EQ(config.ModelFolder(), Full("dir/models"));
  EXPECT_EQ(config.LibraryFolder(), Full("dir/lib"));
  EXPECT_EQ(config.Language(), u"english");
  EXPECT_EQ(config.Padding(), 12);
  EXPECT_TRUE(config.IsSortEnabled());
  EXPECT_TRUE(config.IsLogEnabled());  // ocrlog counts anywhere in the document
}

TEST_F(ExternalOcrConfigTest, RelativeRootAndDotSegmentsResolveAgainstTheCurrentDirectory) {
  fs::create_directories(scratch_.Path() / "shared/models");
  // libPath is absolute here and is not joined to the root. Its folder "x" is never created, so
  // the ".." has to be resolved on the text of the path; asking the file system for x/.. would
  // fail. modelPath goes from dir up to the scratch directory and down again, giving
  // shared/models.
  MakeModelDirectory("<modelPath>../shared/./models</modelPath><libPath>" + (scratch_.Path() / "x/../dir/lib").string() +
                     "</libPath><lang>english</lang>");
  const ExternalOcrConfig config(u"dir", u"");
  EXPECT_EQ(config.ModelFolder(), Full("shared/models"));
  EXPECT_EQ(config.LibraryFolder(), Full("dir/lib"));
}

TEST_F(ExternalOcrConfigTest, DecodeConfigurationFillsTheTemplateWithLineFeeds) {
  MakeModelDirectory(kBasic);
  const ExternalOcrConfig config(Root(), u"");
  const std::string models = (scratch_.Path() / "dir/models").string();
  // The comparison is exact, uneven runs of blanks and the closing empty line included. The model
  // folder appears four times, twice bare and twice followed by the language folder, which is
  // "English" although the setting says "english".
  const std::string expected =
      "# model load config\nuse_gpu 0\ngpu_id  0\ngpu_mem  4000\ncpu_math_library_num_threads  10\nuse_mkldnn 0\n\n"
      "# det config\nmax_side_len  960\ndet_db_thresh  0.3\ndet_db_box_thresh  0.5\ndet_db_unclip_ratio  2.0\n"
      "det_model_dir  " + models + "\n\n"
      "# cls config\nuse_angle_cls 1\ncls_model_dir  " + models + "\ncls_thresh  0.9\n\n"
      "# rec config\nrec_model_dir  " + models + "/English\nchar_list_file " + models + "/English/keys.txt\n\n"
      "# show the detection results\nvisualize 0\nverbose 0\n\n"
      "# use_tensorrt\nuse_tensorrt 0\nuse_fp16   0\n\n";
  EXPECT_EQ(ToUtf8(config.DecodeConfig()), expected);
}

TEST_F(ExternalOcrConfigTest, TheTemplateResourceIsByteExact) {
  // The embedded copy is compared with the source file byte for byte. It holds CR LF line ends,
  // while the filled text has LF alone, so the conversion belongs to the filling and not to the
  // resource.
  const auto bytes = EmbeddedResources::Get(ExternalOcrConfig::kTemplateResource);
  EXPECT_EQ(bytes.size(), 465u);
  const auto file = testing::ReadBytes(NELTO_SOURCE_DIR "/resources/Nelto.OCR.Resources.config");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), file);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  // An unknown resource name gives an empty result from Find, not an exception.
  EXPECT_FALSE(EmbeddedResources::Find("Nelto.OCR.Resources.nothing"));
}

TEST_F(ExternalOcrConfigTest, PlaceholdersAreFilledInOnePass) {
  // Two values contain placeholders themselves. {0} becomes "/a/{1}" and must stay so; replacing
  // one placeholder after another would turn it into "/a//b". {4} takes the last of the five
  // values, and {5}, which has none, is left in the text.
  const std::u16string values[5] = {u"/a/{1}", u"/b", u"/c/{0}", u"/d", u"1"};
  EXPECT_EQ(ExternalOcrConfig::FillTemplate(u"x {0} y {2}\r\nz {4} {5}", values), u"x /a/{1} y /c/{0}\nz 1 {5}");
  // A model folder that is itself named like a placeholder stays as it is.
  fs::create_directories(scratch_.Path() / "dir/{2}");
  MakeModelDirectory("<modelPath>{2}</modelPath><libPath>lib</libPath><lang>english</lang>");
  const ExternalOcrConfig config(Root(), u"");
  EXPECT_NE(config.DecodeConfig().find(u"det_model_dir  " + Full("dir/{2}") + u"\n"), std::u16string::npos);
}

TEST_F(ExternalOcrConfigTest, LanguageFolderTable) {
  // Case is ignored, but the name is otherwise compared as it stands: " english" with its leading
  // blank is unknown. Unknown and empty names fall back to the Chinese folder instead of failing.
  struct Case {
    const char16_t* language;
    const char16_t* folder;
  } cases[] = {
      {u"english", u"English"}, {u"English", u"English"}, {u"ENGLISH", u"English"}, {u"french", u"French"},
      {u"german", u"German"},   {u"korean", u"Korean"},   {u"arabic", u"Arabic"},   {u"japan", u"Japan"},
      {u"chinese", u"Chinese"}, {u"chinesetraditional", u"Chinesetraditional"},   {u"spanish", u"Chinese"},
      {u"", u"Chinese"},        {u" english", u"Chinese"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExternalOcrConfig::LanguageFolderName(c.language), c.folder) << ToUtf8(c.language);
}

TEST_F(ExternalOcrConfigTest, PaddingTextAndOverrides) {
  // Text that is not wholly a number counts as 0, so "12px" does not give 12. An override element
  // replaces the file's value even when it is empty or unreadable: 12 with an empty override gives
  // 0. Only an override without a padding element leaves the 12 in force.
  struct Case {
    std::string padding;       // the ocr.xml element, or empty for none
    std::u16string overrides;  // the override text
    int32_t expected;
  } cases[] = {
      {"<padding> 12 </padding>", u"", 12},
      {"<padding>12px</padding>", u"", 0},
      {"<padding></padding>", u"", 0},
      {"<padding>-5</padding>", u"", -5},
      {"", u"", 0},
      {"<padding>12</padding>", u"<configs><padding></padding></configs>", 0},
      {"<padding>12</padding>", u"<configs><padding>7</padding></configs>", 7},
      {"<padding>12</padding>", u"<configs><padding>x</padding></configs>", 0},
      {"<padding>12</padding>", u"<configs><lang>english</lang></configs>", 12},
  };
  for (const auto& c : cases) {
    MakeModelDirectory(std::string(kBasic) + c.padding);
    EXPECT_EQ(ExternalOcrConfig(Root(), c.overrides).Padding(), c.expected) << c.padding << ToUtf8(c.overrides);
  }
}

TEST_F(ExternalOcrConfigTest, SwitchesMustBeExactlyOne) {
  // Unlike padding, a switch is compared untrimmed: "1 " with a trailing blank is off, and so is
  // "true".
  struct Case {
    std::string autoSort;
    bool sort;
  } cases[] = {{"<autoSort>1</autoSort>", true}, {"<autoSort>1 </autoSort>", false},
               {"<autoSort>true</autoSort>", false}, {"", false}};
  for (const auto& c : cases) {
    MakeModelDirectory(std::string(kBasic) + c.autoSort);
    EXPECT_EQ(ExternalOcrConfig(Root(), u"").IsSortEnabled(), c.sort) << c.autoSort;
  }
  MakeModelDirectory(kBasic, "<ocrlog> 1</ocrlog>");
  EXPECT_FALSE(ExternalOcrConfig(Root(), u"").IsLogEnabled());
}

TEST_F(ExternalOcrConfigTest, OverridesReplaceSettingsButNeverTheLog) {
  // The overriding model folder must exist, since a missing one is a configuration failure.
  fs::create_directories(scratch_.Path() / "dir/other");
  MakeModelDirectory(kBasic);
  const ExternalOcrConfig config(
      Root(), u"<configs><lang>French</lang><modelPath>other</modelPath><autoSort>1</autoSort>"
              u"<ocrlog>1</ocrlog></configs>");
  EXPECT_EQ(config.Language(), u"French");
  EXPECT_EQ(config.ModelFolder(), Full("dir/other"));
  EXPECT_TRUE(config.IsSortEnabled());
  // The override text asks for the log, yet logging follows ocr.xml alone, which has no ocrlog
  // here.
  EXPECT_FALSE(config.IsLogEnabled());
  // The language override also changes the recogniser's folder. dir/other/French is never created,
  // so the existence check covers the model folder itself and not the language folder below it.
  EXPECT_NE(config.DecodeConfig().find(u"rec_model_dir  " + Full("dir/other/French") + u"\n"), std::u16string::npos);
  // The scanner's escaped language stays the one lang element's text.
  MakeModelDirectory(kBasic);
  EXPECT_EQ(ExternalOcrConfig(Root(), u"<configs><lang>a&lt;b&amp;c</lang></configs>").Language(), u"a<b&c");
}

TEST_F(ExternalOcrConfigTest, ConfigurationFailuresCarryTheirCause) {
  // The first case holds every setting a valid file needs and fails only because ocr is not the
  // root element. A missing and an empty libPath share one message, as do a missing modelPath and
  // one that names no folder.
  struct Case {
    const char* what;
    std::string document;  // the whole ocr.xml
    std::string inner;     // start of the inner message, empty when any
  } cases[] = {
      {"nested ocr", "<root><ocr><platform>rapid</platform><configs><modelPath>models</modelPath><libPath>lib</libPath>"
                     "<lang>english</lang></configs></ocr></root>",
       "The ocr.xml content exception,please make sure that the file is normal."},
      {"no configs", "<ocr><platform>rapid</platform></ocr>",
       "The ocr.xml content exception,please make sure that the file is normal."},
      {"no libPath", "<ocr><configs><modelPath>models</modelPath><lang>english</lang></configs></ocr>",
       "The lib directory in the ocr.xml is not exist or empty,please check if the lib attribute is set correctly!"},
      {"empty libPath", "<ocr><configs><modelPath>models</modelPath><libPath/><lang>english</lang></configs></ocr>",
       "The lib directory in the ocr.xml is not exist or empty,please check if the lib attribute is set correctly!"},
      {"no modelPath", "<ocr><configs><libPath>lib</libPath><lang>english</lang></configs></ocr>",
       "The model directory in the ocr.xml is not exist or empty,please check if the model attribute is set correctly!"},
      {"missing model folder", "<ocr><configs><modelPath>gone</modelPath><libPath>lib</libPath><lang>english</lang>"
                               "</configs></ocr>",
       "The model directory in the ocr.xml is not exist or empty,please check if the model attribute is set correctly!"},
      {"no lang", "<ocr><configs><modelPath>models</modelPath><libPath>lib</libPath></configs></ocr>", ""},
      {"not XML", "<ocr><configs>", ""},
  };
  for (const auto& c : cases) {
    // This call is for the folders; the case's own document then replaces the ocr.xml it wrote.
    MakeModelDirectory(kBasic);
    WriteFile(scratch_.Path() / "dir/ocr.xml", c.document);
    const std::string inner = ConfigurationFailure();
    // Cases without an expected text are still tested, because the helper has already checked that
    // the engine threw with the right outer message.
    if (!std::string(c.inner).empty()) {
      EXPECT_EQ(inner, c.inner) << c.what;
    }
  }
}

TEST_F(ExternalOcrConfigTest, MalformedOverrideTextIsAConfigurationFailure) {
  MakeModelDirectory(kBasic);
  // The lang element is never closed, so the override text cannot be parsed. The helper makes the
  // checks; the inner message is left open.
  ConfigurationFailure(u"<configs><lang>english</configs>");
}

TEST_F(ExternalOcrConfigTest, ALineBreakInTheModelFolderIsRefused) {
  // Such a folder would add "use_gpu 1" as a setting of its own to the
  // recogniser's configuration.
  fs::create_directories(scratch_.Path() / "dir/m\nuse_gpu 1");
  fs::create_directories(scratch_.Path() / "dir/m\ruse_gpu 1");
  MakeModelDirectory(kBasic);
  // The breaks are written as character references because an XML parser turns a literal carriage
  // return into a line feed, whereas &#13; reaches the value as a carriage return.
  ConfigurationFailure(u"<configs><modelPath>m&#10;use_gpu 1</modelPath></configs>");
  ConfigurationFailure(u"<configs><modelPath>m&#13;use_gpu 1</modelPath></configs>");
}

// The host reads only the outer message; with ocrlog on, the log names the
// cause, so that a user who turns logging on learns why.
TEST_F(ExternalOcrConfigTest, WithLoggingOnTheLogNamesTheCauseOfAFailure) {
  const fs::path log = scratch_.Path() / "nelto_ocr_log.txt";
  struct Case {
    const char* what;
    const char* configs;
    const char* after;     // what follows configs in ocr.xml
    bool tempIsAFile;      // a scan cannot write its page
    const char* expected;  // in the log; nullptr: no log at all
  } cases[] = {
      {"missing model folder", "<modelPath>gone</modelPath><libPath>lib</libPath><lang>english</lang>",
       "<ocrlog>1</ocrlog>", false,
       "ocr parameter configuration erro : nelto::ocr::OcrException: The model directory in the ocr.xml is not exist"},
      {"missing model folder, no log", "<modelPath>gone</modelPath><libPath>lib</libPath><lang>english</lang>", "",
       false, nullptr},
      {"no recogniser in lib", kBasic, "<ocrlog>1</ocrlog>", false, "libnelto_ocrsystem.so"},
      {"Temp cannot be written", kBasic, "<ocrlog>1</ocrlog>", true, "ocr erro : "},
      {"Temp cannot be written, no log", kBasic, "", true, nullptr},
  };
  for (const auto& c : cases) {
    // A log left by the previous case would satisfy or spoil this one, above all the cases that
    // expect no log. Removing a file that is not there is no error.
    fs::remove(log);
    // Temp may be a folder or, after a case with tempIsAFile, a plain file; remove_all takes
    // either.
    fs::remove_all(scratch_.Path() / "Temp");
    if (c.tempIsAFile) WriteFile(scratch_.Path() / "Temp", "not a folder");
    MakeModelDirectory(c.configs, c.after);
    // The constructor throws for the missing model folder, the other cases only in Process, so
    // both calls stand in one try block. An exception of another type would leave the test and
    // fail it.
    try {
      ExternalOcrEngine engine(Root(), u"");
      ImageInput input(u"" NELTO_TESTDATA_DIR "/page.png");
      engine.Process(input);
      ADD_FAILURE() << c.what << ": the scan succeeded";
    } catch (const OcrException&) {
    }
    if (!c.expected) {
      EXPECT_FALSE(fs::exists(log)) << c.what;
      continue;
    }
    const std::string text = testing::ReadText(log);
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << ": " << text;
    // The lib folder is empty in these cases too, yet the log must name the path under Temp, so
    // the page save has to be reached despite the absent recogniser library.
    if (c.tempIsAFile) {
      EXPECT_NE(text.find("Temp/"), std::string::npos) << c.what << ": " << text;
    }
  }
}

}  // namespace
}  // namespace nelto::ocr
