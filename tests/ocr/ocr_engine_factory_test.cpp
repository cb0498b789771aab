// Which engine ocr.xml selects: exact, case-sensitive platform and version.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/utf.h"
#include "ocr/builtin_ocr_engine.h"
#include "ocr/external_ocr_engine.h"
#include "ocr/ocr_engine_factory.h"
#include "ocr/ocr_exception.h"

namespace fs = std::filesystem;
using namespace nelto;
using namespace nelto::ocr;

namespace {

enum class Kind { Builtin, External, Failed };

Kind Choose(const char* xml, std::string* failure) {
  char pattern[] = "/tmp/nelto-factory-XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  std::ofstream(dir / "ocr.xml") << xml;
  Kind kind = Kind::Failed;
  try {
    OcrEngineFactory factory;
    auto engine = factory.Create(FromUtf8(dir.string()), u"");
    if (dynamic_cast<BuiltinOcrEngine*>(engine.get())) kind = Kind::Builtin;
    if (dynamic_cast<ExternalOcrEngine*>(engine.get())) kind = Kind::External;
  } catch (const Exception& e) {
    *failure = e.Message();
  }
  fs::remove_all(dir);
  return kind;
}

}  // namespace

TEST(OcrEngineFactory, PlatformAndVersionChooseTheEngine) {
  struct Case {
    const char* platformAndVersion;
    Kind kind;
  } cases[] = {
      {"<platform>rapid</platform><version>1.0</version>", Kind::External},
      {"<platform>paddle</platform><version>1.0</version>", Kind::External},
      {"<platform>paddle</platform><version>2.0</version>", Kind::External},
      {"<platform>paddle</platform><version>2.1</version>", Kind::Failed},
      {"<platform>rapid</platform><version>2.0</version>", Kind::Failed},
      {"<platform>rapid</platform>", Kind::Failed},
      {"<platform>Paddle</platform><version>2.0</version>", Kind::Builtin},
      {"<platform>RAPID</platform><version>1.0</version>", Kind::Builtin},
      {"<platform></platform>", Kind::Builtin},
      {"", Kind::Builtin},
      {"<platform>ra<b/>pid</platform><version>1.0</version>", Kind::External},  // all descendant text
  };
  const std::string configs =
      "<configs><modelPath>.</modelPath><libPath>.</libPath><lang>english</lang></configs>";
  for (const Case& c : cases) {
    std::string failure;
    const std::string xml = std::string("<ocr>") + c.platformAndVersion + configs + "</ocr>";
    const Kind kind = Choose(xml.c_str(), &failure);
    if (c.kind == Kind::Failed) {
      EXPECT_EQ(failure, "Incorrect version configuration in the ocr.xml") << xml;
    }
    // The external engine may refuse this small configuration; what matters
    // here is that the factory chose it.
    if (c.kind == Kind::External && kind == Kind::Failed) {
      EXPECT_EQ(failure, kConfigurationFailed) << xml;
      continue;
    }
    EXPECT_EQ(kind, c.kind) << xml;
  }
}

TEST(OcrEngineFactory, EmptyModelPathReadsNothing) {
  OcrEngineFactory factory;
  auto engine = factory.Create(u"", u"");
  EXPECT_NE(dynamic_cast<BuiltinOcrEngine*>(engine.get()), nullptr);
  EXPECT_EQ(factory.Platform(), u"");
}
