// The temporary PNG of an image input.
#include "ocr/image_input.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/image_loader.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF2040C0u;

std::vector<uint8_t> BluePng(int32_t width, int32_t height) {
  auto bitmap = gfx::Bitmap::Create(width, height);
  bitmap->Clear(kBlue);
  return gfx::EncodePng(*bitmap);
}

std::shared_ptr<gfx::Bitmap> LoadPng(const fs::path& path) {
  MemoryStream stream(testing::ReadBytes(path));
  return imaging::ImageLoader::Load(stream, imaging::ImageLoader::kByContent);
}

class ImageInputTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch_;
};

TEST_F(ImageInputTest, SaveWritesAPrivatePngUnderTemp) {
  MemoryStream stream(BluePng(100, 50));
  ImageInput input(stream, ImageInput::kPng);
  const std::u16string path = input.SaveToTempFile();
  EXPECT_EQ(input.TempFilePath(), path);
  EXPECT_EQ(path.substr(0, 5), u"Temp/");
  const fs::path file = scratch_.Path() / ToUtf8(path);
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const auto bitmap = LoadPng(file);
  EXPECT_EQ(bitmap->Width(), 100);
  EXPECT_EQ(bitmap->Height(), 50);
  EXPECT_EQ(bitmap->Row(10)[10], kBlue);
}

TEST_F(ImageInputTest, PaddingAddsWhiteOnTheRightAndBottom) {
  MemoryStream stream(BluePng(100, 50));
  ImageInput input(stream, ImageInput::kPng);
  input.SetPadding(10);
  const auto bitmap = LoadPng(scratch_.Path() / ToUtf8(input.SaveToTempFile()));
  ASSERT_EQ(bitmap->Width(), 110);
  ASSERT_EQ(bitmap->Height(), 60);
  EXPECT_EQ(bitmap->Row(0)[99], kBlue);
  EXPECT_EQ(bitmap->Row(49)[0], kBlue);
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 100; x < 110; ++x) ASSERT_EQ(bitmap->Row(y)[x], kWhite) << x << "," << y;
  for (int32_t y = 50; y < 60; ++y)
    for (int32_t x = 0; x < 110; ++x) ASSERT_EQ(bitmap->Row(y)[x], kWhite) << x << "," << y;

  // Negative padding leaves the picture as it is.
  ImageInput unpadded(stream, ImageInput::kPng);
  unpadded.SetPadding(-5);
  EXPECT_EQ(LoadPng(scratch_.Path() / ToUtf8(unpadded.SaveToTempFile()))->Width(), 100);
}

TEST_F(ImageInputTest, HugePaddingFailsTheAllocationCleanly) {
  MemoryStream stream(BluePng(4, 4));
  ImageInput input(stream, ImageInput::kPng);
  input.SetPadding(INT32_MAX);
  try {
    input.SaveToTempFile();
    FAIL();
  } catch (const OcrException& failure) {
    EXPECT_STREQ(failure.what(), "Error decoding image:Unable to allocate pixels for the bitmap.");
  }
}

TEST_F(ImageInputTest, OnlyCodeZeroGoesThroughTheTiffReader) {
  // Code 4 (GIF) holding PNG bytes decodes by the bytes' own format.
  MemoryStream png(BluePng(8, 8));
  ImageInput asGif(png, ImageInput::kGif);
  const auto decoded = LoadPng(scratch_.Path() / ToUtf8(asGif.SaveToTempFile()));
  ASSERT_EQ(decoded->Width(), 8);  // the picture itself, not the 32x32 fallback
  EXPECT_EQ(decoded->Row(7)[7], kBlue);
  ImageInput asTiff(png, ImageInput::kTiff);
  try {
    asTiff.SaveToTempFile();
    FAIL();
  } catch (const OcrException& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("Error decoding image:", 0), 0u) << failure.what();
    EXPECT_FALSE(failure.Inner());
  }
}

// The scanner's engine wraps the save's failure: the outer message is what
// reaches the host, the decoding error travels as the inner one.
TEST_F(ImageInputTest, AScanOfPngBytesUnderTheTiffCodeFailsWithTheEnginesMessage) {
  OcrScanner scanner;
  scanner.ConfigureDependencies(ConfigureOptions(u"" NELTO_TEST_MODEL_DIR, u"english"));
  MemoryStream png(BluePng(8, 8));
  try {
    scanner.Scan(png, ImageInput::kTiff);
    FAIL();
  } catch (const OcrException& failure) {
    EXPECT_STREQ(failure.what(), "Error occurred during ocr.");
    EXPECT_EQ(testing::InnerMessage(failure).rfind("Error decoding image:", 0), 0u) << testing::InnerMessage(failure);
  }
}

TEST_F(ImageInputTest, UndecodableBytesGiveTheFallbackPicture) {
  MemoryStream junk(std::vector<uint8_t>(300, 0x5A));
  ImageInput input(junk, ImageInput::kPng);
  const auto bitmap = LoadPng(scratch_.Path() / ToUtf8(input.SaveToTempFile()));
  EXPECT_EQ(bitmap->Width(), 32);
  EXPECT_EQ(bitmap->Height(), 32);
}

TEST_F(ImageInputTest, DisposeDeletesTheFileUnlessLogging) {
  MemoryStream stream(BluePng(8, 8));
  ImageInput quiet(stream, ImageInput::kPng);
  const fs::path quietFile = scratch_.Path() / ToUtf8(quiet.SaveToTempFile());
  ASSERT_TRUE(fs::exists(quietFile));
  quiet.Dispose();
  EXPECT_FALSE(fs::exists(quietFile));
  quiet.Dispose();  // repeated harmlessly

  ImageInput logged(stream, ImageInput::kPng);
  logged.SetLogEnabled(true);
  const fs::path loggedFile = scratch_.Path() / ToUtf8(logged.SaveToTempFile());
  logged.Dispose();
  EXPECT_TRUE(fs::exists(loggedFile));
}

TEST_F(ImageInputTest, AFailedSaveIsLoggedAndNamesItsCause) {
  MemoryStream png(BluePng(8, 8));
  ImageInput input(png, ImageInput::kTiff);
  input.SetLogEnabled(true);
  EXPECT_THROW(input.SaveToTempFile(), OcrException);
  const std::string log = testing::ReadText(scratch_.Path() / "nelto_ocr_log.txt");
  EXPECT_EQ(log.rfind("Scan_Save_Image Error : ", 0), 0u) << log;
  EXPECT_NE(log.find(" , "), std::string::npos);
  EXPECT_EQ(log.back(), '\n');
  // The path was stored before the failure, so Dispose can clean up after it.
  EXPECT_TRUE(input.TempFilePath().has_value());
}

TEST_F(ImageInputTest, ADisposedInputCannotBeSavedAgain) {
  MemoryStream png(BluePng(8, 8));
  ImageInput input(png, ImageInput::kPng);
  input.Dispose();
  try {
    input.SaveToTempFile();
    FAIL();
  } catch (const OcrException& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("Error decoding image:", 0), 0u);
  }
}

TEST_F(ImageInputTest, RealTestPagesDecodeFromEveryFormat) {
  for (const char* name : {"page.png", "page.jpg", "page.tif"}) {
    ImageInput input(FromUtf8(std::string(NELTO_BINARY_DIR "/testdata/") + name));
    const auto bitmap = LoadPng(scratch_.Path() / ToUtf8(input.SaveToTempFile()));
    EXPECT_GT(bitmap->Width(), 100) << name;
    EXPECT_GT(bitmap->Height(), 100) << name;
  }
}

}  // namespace
}  // namespace nelto::ocr
