// The OCR object-model exports as a host calls them: options, engine choice
// from ocr.xml, and the failures a host must be able to tell apart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/library.h"

namespace fs = std::filesystem;

namespace {

// Configures and runs scanners through the loaded library and checks which error text each bad
// input leaves. The engine choice tests put an ocr.xml into a temporary ModelDirectory, pass its
// path to Configure and compare the returned message, where an empty string means success. The
// scanner tests call the exports directly and clear their ErrorSlot between expected failures, so
// that one message can't be taken for the next.
class ModelDirectory {
 public:
  ModelDirectory() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/nelto-models-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~ModelDirectory() { fs::remove_all(path_); }
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before the library reads it.
  void WriteOcrXml(const std::string& xml) const { std::ofstream(path_ / "ocr.xml") << xml; }
  std::wstring Wide() const {
    const std::string s = path_.string();
    // Widens byte by byte, which is correct here because the path made from the pattern is plain
    // ASCII.
    return std::wstring(s.begin(), s.end());
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Configures a new scanner from a model directory and returns the failure's
// message, or "" when the engine was chosen.
std::string Configure(const std::wstring& modelPath, const wchar_t* language = L"") {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(modelPath.c_str(), language, &error);
  NL(OcrScanner_ConfigureDependencies)(scanner, options, &error);
  // The options are released only after the configure call has used them, and both handles are
  // released whether or not it failed.
  NL(Nelto_FreeHandle)(options);
  NL(Nelto_FreeHandle)(scanner);
  return error.head();
}

}  // namespace

TEST(ConfigureOptions, PropertiesReadBackWhatWasSet) {
  ErrorSlot error;
  const NeltoHandle options = NL(ConfigureOptions_Create)(&error);
  NL(ConfigureOptions_set_ModelPath)(options, L"/opt/models", &error);
  NL(ConfigureOptions_set_Language)(options, L"english", &error);
  EXPECT_EQ(TakeText(NL(ConfigureOptions_get_ModelPath)(options, &error)), "/opt/models");
  EXPECT_EQ(TakeText(NL(ConfigureOptions_get_Language)(options, &error)), "english");
  // A successful call leaves the slot alone, so this one check also catches a failure in an
  // earlier call.
  EXPECT_FALSE(error.failed());
  NL(Nelto_FreeHandle)(options);
}

TEST(EngineChoice, OcrXmlCases) {
  struct Case {
    const char* name;
    const char* xml;  // null: no ocr.xml
    // Empty when the choice must succeed, otherwise the exact text. The version is checked only
    // for a platform name that matches in case: "paddle" with 2.1 fails, while "Paddle" with 9
    // passes.
    const char* failure;
  } cases[] = {
      {"rapid 1.0", "<ocr><platform>rapid</platform><version>1.0</version><configs/></ocr>", ""},
      {"paddle 1.0", "<ocr><platform>paddle</platform><version>1.0</version></ocr>", ""},
      {"paddle 2.0", "<ocr><platform>paddle</platform><version>2.0</version></ocr>", ""},
      {"paddle 2.1", "<ocr><platform>paddle</platform><version>2.1</version></ocr>",
       "Incorrect version configuration in the ocr.xml"},
      {"rapid without version", "<ocr><platform>rapid</platform></ocr>",
       "Incorrect version configuration in the ocr.xml"},
      {"capital P is another platform", "<ocr><platform>Paddle</platform><version>9</version></ocr>", ""},
      {"no platform", "<ocr><version>1.0</version></ocr>", ""},
      {"nested ocr element, built-in platform", "<root><a><ocr><platform>other</platform></ocr></a></root>", ""},
      // The external engine reads its settings only from an `ocr` root.
      {"nested ocr element naming rapid",
       "<root><ocr><platform>rapid</platform><version>1.0</version><configs/></ocr></root>",
       "ocr parameter configuration exception."},
      {"no ocr element", "<root><platform>rapid</platform></root>",
       "The ocr.xml content exception,please make sure that the file is normal."},
      {"missing file", nullptr, "The ocr.xml dose not exist,please make sure that the file is normal."},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps an earlier ocr.xml from being found. With a null xml the
    // directory exists but is empty, so the missing file is what fails and not the model path.
    ModelDirectory dir;
    if (c.xml) dir.WriteOcrXml(c.xml);
    const std::string failure = Configure(dir.Wide());
    // The external engine's own construction may refuse an incomplete
    // configuration; the choice itself must not fail here.
    if (c.failure[0] == '\0' && failure == "ocr parameter configuration exception.") continue;
    // The row that expects the external engine's own message still gets here, because its failure
    // text is not empty.
    EXPECT_EQ(failure, c.failure) << c.name;
  }
}

TEST(EngineChoice, ModelPathMustBeAnExistingDirectory) {
  const char* expected = "The model path is not exist or empty,please check!";
  EXPECT_EQ(Configure(L""), expected);
  EXPECT_EQ(Configure(L"/nonexistent/nelto/models"), expected);
  EXPECT_EQ(Configure(L"/etc/hostname"), expected);  // a file, not a directory
}

TEST(EngineChoice, MalformedXmlReportsTheReadersError) {
  ModelDirectory dir;
  // The closing ocr tag is absent, so the text is not well-formed although it names a platform and
  // an ocr element.
  dir.WriteOcrXml("<ocr><platform>rapid</platform>");
  const std::string failure = Configure(dir.Wide());
  EXPECT_FALSE(failure.empty());
  EXPECT_NE(failure, "The ocr.xml content exception,please make sure that the file is normal.");
}

TEST(Scanner, UnsupportedExtensionFailsBeforeTheFileIsRead) {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  // A wrong extension, none at all, a bare dot and an image type outside the list. The test
  // creates none of these files, so getting the format message shows that the name is checked
  // first.
  for (const wchar_t* name : {L"notes.txt", L"README", L"scan.", L"photo.webp"}) {
    EXPECT_FALSE(NL(OcrScanner_ScanF)(scanner, name, &error));
    EXPECT_EQ(error.head(), "File format should be supported (*.bmp, *.tiff, *.png, .*jpg, *.gif).") << name;
    error.clear();
  }
  NL(Nelto_FreeHandle)(scanner);
}

TEST(Scanner, MissingFileReportsTheFileSystemError) {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  // The .png extension passes the format check, so the call gets as far as the file itself.
  EXPECT_FALSE(NL(OcrScanner_ScanF)(scanner, L"/nonexistent/page.png", &error));
  EXPECT_TRUE(error.failed());
  EXPECT_NE(error.message().find("/nonexistent/page.png"), std::string::npos) << error.message();
  NL(Nelto_FreeHandle)(scanner);
}

TEST(Scanner, HandlesAreResolvedInTheDocumentedOrder) {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  const NeltoHandle stream = NL(Nelto_CreateStream)("GIF89a", 6);
  // The scanner is resolved before the stream is read: no scanner, null reference.
  EXPECT_FALSE(NL(OcrScanner_ScanSI)(0, stream, 4, &error));
  EXPECT_EQ(error.head(), "Arg_NullReferenceException");
  // The next check expects the same text, so a message left over from this call could make it pass
  // wrongly.
  error.clear();
  EXPECT_FALSE(NL(OcrScanner_ScanSI)(scanner, 0, 4, &error));
  EXPECT_EQ(error.head(), "Arg_NullReferenceException");
  error.clear();
  // A stream handle that names a scanner is an invalid cast.
  EXPECT_FALSE(NL(OcrScanner_ScanSI)(scanner, scanner, 4, &error));
  EXPECT_EQ(error.head(), "Arg_InvalidCastException");
  NL(Nelto_FreeHandle)(stream);
  NL(Nelto_FreeHandle)(scanner);
}
