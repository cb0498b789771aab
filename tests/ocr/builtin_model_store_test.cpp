// The model packages, the shared model store and the built-in engine inside
// one test process (its application-data folder redirected into the build).
// Cases that need a fresh process are in tests/ocr_builtin.
#include "ocr/builtin_model_store.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/text/encoding/encodings.h"
#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_ocr_engine.h"
#include "ocr/model_package_factory.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_test_support.h"
#include "ocr/zip_fixture.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;

// Each case builds a zip whose only entry is data.xml, with a root that carries nothing but the
// collection's name, so the name alone can decide the kind. The match is exact and case-sensitive:
// "English" gives the English kind, while "english", "German" and an empty name all fall to
// Generic.
TEST(ModelPackageFactoryTest, TheCollectionNameChoosesTheKind) {
  const struct {
    const char* name;
    ModelPackageKind kind;
  } cases[] = {
      {"Model", ModelPackageKind::Common},         {"English", ModelPackageKind::English},
      {"Spanish", ModelPackageKind::Spanish},      {"French", ModelPackageKind::French},
      {"Portuguese", ModelPackageKind::Portuguese}, {"english", ModelPackageKind::Generic},
      {"German", ModelPackageKind::Generic},       {"", ModelPackageKind::Generic},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes =
        testing::ZipFixture()
            .Add("data.xml", std::string("<?xml version=\"1.0\"?><resourcecollection name=\"") + c.name + "\"/>")
            .Bytes();
    std::unique_ptr<ModelPackage> package = ModelPackageFactory::Create(std::make_shared<MemoryStream>(bytes));
    EXPECT_EQ(package->Kind(), c.kind) << c.name;
    EXPECT_EQ(ToUtf8(package->Name()), c.name);
    ASSERT_NE(package->GetCollection(), nullptr);
    package->Dispose();
    // Dispose lets go of the collection but the package still answers with its name, so a name may
    // be read from a package that has already been released.
    EXPECT_EQ(package->GetCollection(), nullptr);
    EXPECT_EQ(ToUtf8(package->Name()), c.name);
  }
  // Three bytes that form no zip archive must throw; they do not come back as a null or a Generic
  // package.
  EXPECT_THROW(ModelPackageFactory::Create(std::make_shared<MemoryStream>(std::vector<uint8_t>{1, 2, 3})),
               ResourceException);
}

TEST(BuiltinModelPackagesTest, LoadsTheEnglishPackageAsLanguageAndTheCommonOne) {
  BuiltinModelPackages packages;
  ASSERT_EQ(packages.LanguagePackages().size(), 1u);
  EXPECT_EQ(packages.LanguagePackages()[0]->Kind(), ModelPackageKind::English);
  ASSERT_NE(packages.CommonPackage(), nullptr);
  EXPECT_EQ(packages.CommonPackage()->Kind(), ModelPackageKind::Common);
  // Dispose empties only the list of language packages. The common package outlives it, which is
  // also the state the shared store is found in further down.
  packages.Dispose();
  EXPECT_TRUE(packages.LanguagePackages().empty());
  EXPECT_NE(packages.CommonPackage(), nullptr);
}

// In a process of its own, so that no earlier test has registered the code pages.
TEST(BuiltinModelPackagesDeathTest, MakingThePackagesRegistersTheExtraCodePages) {
  // The threadsafe style runs the test program again for the child and enters only this test
  // there. The fast style would merely fork, and the child would inherit a registration made by an
  // earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 needs the provider absent before the packages are
  // made, present after, and code page 1252 resolvable.
  EXPECT_EXIT(
      {
        bool ok = !encoding::IsCodePagesProviderRegistered();
        BuiltinModelPackages packages;
        ok = ok && encoding::IsCodePagesProviderRegistered();
        ok = ok && encoding::GetEncoding(1252)->CodePage() == 1252;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A model is named by a prefix, and its files are that prefix with _info, _model and _params. Each
// of the three is taken away in turn while the other two stay, so a check that looked at only one
// or two of them would fail here.
TEST(BuiltinModelStoreTest, ModelFilesArePresentOnlyWhenAllThreeAreFiles) {
  testing::ScratchDirectory scratch;
  const std::u16string folder = scratch.Path().u16string();
  for (const char* file : {"rec_info", "rec_model", "rec_params"}) {
    testing::WriteFile(scratch.Path() / file, "x");
  }
  EXPECT_TRUE(BuiltinModelStore::HasModelFiles(folder, u"rec"));
  EXPECT_FALSE(BuiltinModelStore::HasModelFiles(folder, u"cls"));
  for (const char* missing : {"rec_info", "rec_model", "rec_params"}) {
    fs::rename(scratch.Path() / missing, scratch.Path() / "aside");
    EXPECT_FALSE(BuiltinModelStore::HasModelFiles(folder, u"rec")) << missing;
    fs::create_directory(scratch.Path() / missing);  // a folder of that name is no file
    EXPECT_FALSE(BuiltinModelStore::HasModelFiles(folder, u"rec")) << missing;
    // The folder has to go before the file is renamed back, since a file cannot be renamed over a
    // directory. Putting it back leaves exactly one file missing in the next round.
    fs::remove(scratch.Path() / missing);
    fs::rename(scratch.Path() / "aside", scratch.Path() / missing);
  }
}

TEST(BuiltinModelStoreTest, EveryEngineSharesTheOneStoreAndItsDecodeConfiguration) {
  const BuiltinOcrEngine first, second;
  EXPECT_EQ(&first.Store(), &second.Store());
  // The count covers the whole process, so it stays 1 even when other tests have made engines
  // before this one.
  EXPECT_EQ(BuiltinModelStore::CreationCount(), 1);
  const BuiltinModelStore& store = first.Store();

  const std::string common = ToUtf8(ApplicationDataFolder::Get()) + "/Nelto.OCR/OCRCommon";
  EXPECT_EQ(ToUtf8(store.CommonFolder()), common);
  EXPECT_EQ(ToUtf8(store.LanguageFolder()), common + "/English_1.01");
  // The language packages' archives are released; the common package stays.
  EXPECT_TRUE(store.Packages().LanguagePackages().empty());
  EXPECT_NE(store.Packages().CommonPackage(), nullptr);

  // The detection and angle models are read from the common folder, the recognition model and its
  // character list from the language folder. Spacing and line ends are part of each expected line.
  const std::string config = ToUtf8(store.DecodeConfig());
  for (const std::string& line : {"det_model_dir  " + common + "\n", "cls_model_dir  " + common + "\n",
                                  "rec_model_dir  " + common + "/English_1.01\n",
                                  "char_list_file " + common + "/English_1.01/keys.txt\n",
                                  std::string("\nuse_angle_cls 1\n")})
    EXPECT_NE(config.find(line), std::string::npos) << line;
  EXPECT_EQ(config.find('\r'), std::string::npos);
  // With fewer than two characters the subtraction below would wrap around and substr would throw,
  // so the test stops here instead.
  ASSERT_GE(config.size(), 2u);
  EXPECT_EQ(config.substr(config.size() - 2), "\n\n");
}

TEST(BuiltinOcrEngineTest, AScannerWithoutConfigurationRecognisesAPageWithTheBuiltinModels) {
  testing::ScratchDirectory scratch;
  OcrScanner scanner;
  ASSERT_TRUE(scanner.Scan(u"" NELTO_TESTDATA_DIR "/page.png"));
  // No engine was configured, so Scan itself must have supplied the built-in one.
  ASSERT_NE(dynamic_cast<BuiltinOcrEngine*>(scanner.Engine()), nullptr);
  const std::vector<std::string> lines = testing::ExpectedPageLines();
  const auto blocks = scanner.Text()->Blocks();
  // The loop indexes the expected lines by block number, so a differing count must end the test
  // before it.
  ASSERT_EQ(blocks.size(), lines.size()) << ToUtf8(scanner.Text()->ToString());
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(ToUtf8(blocks[i]->Text()), lines[i]);
    EXPECT_GT(blocks[i]->Confidence(), 0.0f);
    EXPECT_GT(blocks[i]->Box().width, 0);
  }
  // The engine leaves its image input alone: the file goes with the scanner's Dispose.
  const std::u16string temp = scanner.CurrentImageInput()->TempFilePath().value_or(u"");
  EXPECT_TRUE(fs::exists(ToUtf8(temp)));
  scanner.Dispose();
  EXPECT_FALSE(fs::exists(ToUtf8(temp)));
  EXPECT_FALSE(fs::exists(scratch.Path() / "nelto_ocr_log.txt"));
}

TEST(BuiltinOcrEngineTest, ATemporaryFileThatCannotBeWrittenFailsTheScanInsideTheEngine) {
  testing::ScratchDirectory scratch;
  // A file where the folder Temp should be: the temporary PNG cannot be written.
  testing::WriteFile(scratch.Path() / "Temp", "a file where the folder should be");
  OcrScanner scanner;
  // The exception is caught by hand because its message is checked too. A Scan that returns
  // reaches FAIL, and an exception of another type leaves the test body and fails it.
  try {
    scanner.Scan(u"" NELTO_TESTDATA_DIR "/page.png");
    FAIL() << "scanned";
  } catch (const OcrException& failure) {
    EXPECT_STREQ(failure.what(), "Error occurred during ocr.");
  }
}

}  // namespace
}  // namespace nelto::ocr
