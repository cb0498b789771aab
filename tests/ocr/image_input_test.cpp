// The temporary PNG of an image input.
#include "ocr/image_input.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/format/image_format_table.h"
#include "imaging/image_loader.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;

// Pixels are compared as whole 32-bit values, so a change in any channel, alpha included, on the
// way through the PNG shows up.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlue = 0xFF2040C0u;

std::vector<uint8_t> BluePng(int32_t width, int32_t height) {
  auto bitmap = gfx::Bitmap::Create(width, height);
  bitmap->Clear(kBlue);
  return gfx::EncodePng(*bitmap);
}

// The format is found from the bytes, not from the file name, so this also proves that the saved
// file is a readable image.
std::shared_ptr<gfx::Bitmap> LoadPng(const fs::path& path) {
  MemoryStream stream(testing::ReadBytes(path));
  return imaging::ImageLoader::Load(stream, imaging::ImageLoader::kByContent);
}

// SaveToTempFile returns a path relative to the current directory, which the scratch directory
// provides; the tests join the two to reach the file.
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
  // The mask drops the file type bits and keeps the permissions: the owner may read and write,
  // nobody else may do anything.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const auto bitmap = LoadPng(file);
  EXPECT_EQ(bitmap->Width(), 100);
  EXPECT_EQ(bitmap->Height(), 50);
  EXPECT_EQ(bitmap->Row(10)[10], kBlue);
}

TEST_F(ImageInputTest, PaddingAddsWhiteOnTheRightAndBottom) {
  MemoryStream stream(BluePng(100, 50));
  ImageInput input(stream, ImageInput::kPng);
  // Padding is set between construction and save, and takes effect when the save draws the
  // picture: 100x50 with 10 becomes 110x60.
  input.SetPadding(10);
  const auto bitmap = LoadPng(scratch_.Path() / ToUtf8(input.SaveToTempFile()));
  ASSERT_EQ(bitmap->Width(), 110);
  ASSERT_EQ(bitmap->Height(), 60);
  // The last column and the last row of the original are still blue, so the picture sits in the
  // top left corner and is not centred.
  EXPECT_EQ(bitmap->Row(0)[99], kBlue);
  EXPECT_EQ(bitmap->Row(49)[0], kBlue);
  // The right strip is checked over the full new height and the bottom strip over the full new
  // width, so the corner where they meet is covered as well.
  for (int32_t y = 0; y < 60; ++y)
    for (int32_t x = 100; x < 110; ++x) ASSERT_EQ(bitmap->Row(y)[x], kWhite) << x << "," << y;
  for (int32_t y = 50; y < 60; ++y)
    for (int32_t x = 0; x < 110; ++x) ASSERT_EQ(bitmap->Row(y)[x], kWhite) << x << "," << y;

  // Negative padding leaves the picture as it is.
  ImageInput unpadded(stream, ImageInput::kPng);
  // This input comes from the stream that the first one has already read. It still gets the whole
  // picture, since a width of 100 could not come from the 32x32 fallback.
  unpadded.SetPadding(-5);
  EXPECT_EQ(LoadPng(scratch_.Path() / ToUtf8(unpadded.SaveToTempFile()))->Width(), 100);
}

TEST_F(ImageInputTest, HugePaddingFailsTheAllocationCleanly) {
  MemoryStream stream(BluePng(4, 4));
  ImageInput input(stream, ImageInput::kPng);
  // 4 + INT32_MAX does not fit in 32 bits. The size must end as a failed allocation reported
  // through OcrException, and not wrap round to a small or negative width.
  input.SetPadding(INT32_MAX);
  try {
    input.SaveToTempFile();
    FAIL();
  } catch (const OcrException& failure) {
    EXPECT_STREQ(failure.what(), "Error decoding image:Unable to allocate pixels for the bitmap.");
  }
}

TEST_F(ImageInputTest, OnlyCodeZeroGoesThroughTheTiffReader) {
  // Every other code holding PNG bytes decodes by the bytes' own format, the
  // codes without a format (stored without a range test) included.
  MemoryStream png(BluePng(8, 8));
  for (const int32_t code : {ImageInput::kBmp, ImageInput::kPng, ImageInput::kJpeg, ImageInput::kGif, 5, -1, 99}) {
    SCOPED_TRACE(code);
    ImageInput input(png, code);
    const auto decoded = LoadPng(scratch_.Path() / ToUtf8(input.SaveToTempFile()));
    ASSERT_EQ(decoded->Width(), 8);  // the picture itself, not the 32x32 fallback
    EXPECT_EQ(decoded->Row(7)[7], kBlue);
  }
  // Construction accepts the mismatched code; the bytes are decoded only in the save, which is
  // where the error appears.
  ImageInput asTiff(png, ImageInput::kTiff);
  try {
    asTiff.SaveToTempFile();
    FAIL();
  } catch (const OcrException& failure) {
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    // What follows the prefix is the decoder's own message and is left open.
    EXPECT_EQ(std::string(failure.what()).rfind("Error decoding image:", 0), 0u) << failure.what();
    // The save puts the cause into its message text and attaches no inner exception. The engine
    // does attach one, as the next test shows.
    EXPECT_FALSE(failure.Inner());
  }
}

// The scanner's engine wraps the save's failure: the outer message is what
// reaches the host, the decoding error travels as the inner one.
TEST_F(ImageInputTest, AScanOfPngBytesUnderTheTiffCodeFailsWithTheEnginesMessage) {
  OcrScanner scanner;
  // With a valid model directory and language configured, the save is the step left to fail.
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
  // The setting belongs to the single input: the quiet one above, made from the same stream, lost
  // its file on Dispose, while this one keeps it.
  logged.SetLogEnabled(true);
  const fs::path loggedFile = scratch_.Path() / ToUtf8(logged.SaveToTempFile());
  logged.Dispose();
  EXPECT_TRUE(fs::exists(loggedFile));
}

TEST_F(ImageInputTest, AFailedSaveIsLoggedAndNamesItsCause) {
  MemoryStream png(BluePng(8, 8));
  // PNG bytes under the TIFF code are the simplest way to make a save fail.
  ImageInput input(png, ImageInput::kTiff);
  input.SetLogEnabled(true);
  EXPECT_THROW(input.SaveToTempFile(), OcrException);
  const std::string log = testing::ReadText(scratch_.Path() / "nelto_ocr_log.txt");
  // The scratch directory is new for this test, so the entry stands at the very start of the log.
  // It ends with a line feed, which keeps a following entry on a line of its own.
  EXPECT_EQ(log.rfind("Scan_Save_Image Error : ", 0), 0u) << log;
  EXPECT_NE(log.find(" , "), std::string::npos);
  EXPECT_EQ(log.back(), '\n');
  // The path was stored before the failure, so Dispose can clean up after it.
  EXPECT_TRUE(input.TempFilePath().has_value());
}

TEST_F(ImageInputTest, ADisposedInputCannotBeSavedAgain) {
  MemoryStream png(BluePng(8, 8));
  ImageInput input(png, ImageInput::kPng);
  // Nothing has been saved yet, so Dispose has no file to delete, but it still ends the use of the
  // input. The later save throws and does not write the fallback picture.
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

// The host's codes and the file extensions as the library documents them.
TEST(ImageInputFormatTest, ExtensionsGiveTheDocumentedCodesWhateverTheirCase) {
  // Only the text after the last dot counts, so "a.b.bmp" is code 1, and the dot must be in the
  // file name itself: "dir.png/file" has none. Image types that are not scan inputs, such as webp,
  // give no code, just like a name without an extension.
  const struct {
    std::u16string_view name;
    std::optional<int32_t> code;
  } cases[] = {
      {u"scan.tif", 0},          {u"scan.TIFF", 0},         {u"a.b.bmp", 1},         {u"page.png", 2},
      {u"PHOTO.JPEG", 3},        {u"photo.Jpg", 3},         {u"anim.gif", 4},        {u"scan.webp", std::nullopt},
      {u"icon.ico", std::nullopt}, {u"chart.emf", std::nullopt}, {u"README", std::nullopt}, {u"scan.", std::nullopt},
      {u"dir.png/file", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImageInput::FormatFromFileName(c.name), c.code) << ToUtf8(std::u16string(c.name));
}

TEST(ImageInputFormatTest, EveryScanInputOfTheFormatTableIsTaken) {
  for (const imaging::ImageFormatRow& row : imaging::image_format_table::Rows()) {
    // The table also has rows for formats that are not scan inputs; those carry no input part and
    // no code to compare.
    if (!row.input) continue;
    for (const std::u16string_view extension : row.input->extensions) {
      std::u16string upper(extension);
      for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
      // The table's extensions include their dot, so they can be appended to a bare name.
      EXPECT_EQ(ImageInput::FormatFromFileName(u"scan" + std::u16string(extension)), row.input->code) << row.name;
      EXPECT_EQ(ImageInput::FormatFromFileName(u"SCAN" + upper), row.input->code) << row.name;
    }
  }
  const struct {
    int32_t constant;
    imaging::ImageFileFormat format;
  } named[] = {{ImageInput::kTiff, imaging::ImageFileFormat::Tiff}, {ImageInput::kBmp, imaging::ImageFileFormat::Bmp},
               {ImageInput::kPng, imaging::ImageFileFormat::Png},   {ImageInput::kJpeg, imaging::ImageFileFormat::Jpeg},
               {ImageInput::kGif, imaging::ImageFileFormat::Gif}};
  // The loop above ties extensions to the table's codes; this one ties the named constants to
  // them, so that neither can be renumbered alone.
  for (const auto& n : named) {
    const imaging::ImageFormatRow* row = imaging::image_format_table::Find(n.format);
    // The row is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(row != nullptr && row->input) << imaging::ToCode(n.format);
    EXPECT_EQ(row->input->code, n.constant) << row->name;
  }
}

// The scanner's exports tell the host which extensions and codes it takes:
// that text must list the format table's scan inputs, in the order of their
// codes.
TEST(ImageInputFormatTest, TheScannersDocumentationListsTheTablesScanInputs) {
  std::vector<const imaging::ImageFormatRow*> rows;
  for (const imaging::ImageFormatRow& row : imaging::image_format_table::Rows())
    if (row.input) rows.push_back(&row);
  // The documentation goes by code, and the table's own order need not be the same.
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->input->code < b->input->code; });
  std::string extensions, codes;
  for (const imaging::ImageFormatRow* row : rows) {
    // An empty codes string marks the first row, which gets no separator. The extensions of one
    // row are joined by a slash and the rows by a comma, so rows with .x and .y, then .z, give
    // ".x/.y, .z".
    if (!codes.empty()) extensions += ", ", codes += ", ";
    for (size_t i = 0; i < row->input->extensions.size(); ++i)
      extensions += (i == 0 ? "" : "/") + ToUtf8(std::u16string(row->input->extensions[i]));
    codes += std::to_string(row->input->code) + " " + std::string(row->name);
  }
  // The description's comment lines joined into one line of text.
  const std::vector<uint8_t> bytes = testing::ReadBytes(NELTO_SOURCE_DIR "/src/capi/exports/ocr_scanner.api");
  // The list may be wrapped at any point in the comment, so line breaks must not matter to the
  // search. A line feed, the indent and "* " shrink to one blank: "a", a new line and "  * b" give
  // "a b".
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') {
      text += static_cast<char>(bytes[i]);
      continue;
    }
    // The next line's indent and its " * " continuation mark.
    while (i + 1 < bytes.size() && bytes[i + 1] == ' ') ++i;
    if (i + 2 < bytes.size() && bytes[i + 1] == '*' && bytes[i + 2] == ' ') i += 2;
    text += ' ';
  }
  // The list of extensions ends with its parenthesis or with the sentence
  // about the others.
  const std::string listed = "its extension gives the format (" + extensions;
  const size_t at = text.find(listed);
  ASSERT_NE(at, std::string::npos) << extensions;
  // The search alone would also accept documentation that names further extensions after these, so
  // the next character must close the list. If the text ended right there, indexing at its length
  // would yield a null character, which is not in the set, and the check would fail without
  // reading out of bounds.
  EXPECT_NE(std::string_view(");").find(text[at + listed.size()]), std::string_view::npos) << extensions;
  // The opening parenthesis after the codes does the same for them: an extra code in the
  // documentation would stand before it and break the match.
  EXPECT_NE(text.find("formatCode: " + codes + " ("), std::string::npos) << codes;
}

}  // namespace
}  // namespace nelto::ocr
