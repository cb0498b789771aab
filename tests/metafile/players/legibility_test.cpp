// Text in a metafile must stay readable once the loader has rendered it: a page
// of 24 px DejaVu Sans, written by LibreOffice as EMF and as WMF, is loaded at
// its frame size (about 96 dpi), laid on white and read back by the recogniser
// through the scan road's external engine. At least 95% of the words must come
// back as written. (LibreOffice fits the 760 x 460 px page into its own frame
// of about 711 x 411 px.) Four words are lost today, each with "fi":
// LibreOffice gives the f the whole advance of its "fi" ligature and the i an
// advance of 0, and the scene device draws every character at its own pen
// position, so the i lands on the letter after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "foundation/utf.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/image_loader.h"
#include "metafile/players/player_test_support.h"
#include "ocr/ocr_scanner.h"

namespace nelto::metafile::testing {
namespace {

namespace fs = std::filesystem;
using imaging::ImageFileFormat;
using imaging::ImageLoader;

const fs::path kTextPage = NELTO_METAFILE_TEXT_DIR;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, int> Words(const std::string& text) {
  std::map<std::string, int> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) ++words[word];
  return words;
}

// The loader's canvas is transparent; the recogniser reads a page on white.
std::shared_ptr<gfx::Bitmap> OnWhite(const gfx::Bitmap& picture) {
  auto page = gfx::Bitmap::Create(picture.Width(), picture.Height());
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      const uint32_t argb = picture.GetPixel(x, y);
      const uint32_t a = argb >> 24;
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (argb >> shift) & 0xFF;
        out |= ((c * a + 255 * (255 - a) + 127) / 255) << shift;
      }
      page->SetPixel(x, y, out);
    }
  }
  return page;
}

// The external engine writes its temporary files under the current folder.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "nelto_legibility_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path previous_, path_;
};

TEST(MetafileLegibility, TheRecogniserReadsTheRenderedWords) {
  const std::string expected = [] {
    std::ifstream in(kTextPage / "text.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const std::map<std::string, int> wanted = Words(expected);
  int total = 0;
  for (const auto& [word, count] : wanted) total += count;
  ASSERT_GT(total, 50);

  ScratchFolder scratch;
  ocr::OcrScanner scanner;
  scanner.ConfigureDependencies(ocr::ConfigureOptions(u"" NELTO_TEST_MODEL_DIR, u"english"));
  for (const auto& [file, format] : {std::pair{"text.emf", ImageFileFormat::Emf},
                                     std::pair{"text.wmf", ImageFileFormat::Wmf}}) {
    SCOPED_TRACE(file);
    MemoryStream stream(ReadFile(kTextPage / file));
    const auto picture = ImageLoader::Load(stream, format, false);
    ASSERT_NE(picture, nullptr);
    // The EMF is drawn at its frame (hundredths of a millimetre) at 96 dpi;
    // the placeable WMF's box one pixel a logical unit (2540 an inch here,
    // so at the 2048 px width cap). Within a few pixels: the loader takes the
    // size from the bounds, which LibreOffice writes a little apart.
    if (format == ImageFileFormat::Emf) {
      const std::vector<uint8_t> bytes = ReadFile(kTextPage / file);
      ASSERT_GE(bytes.size(), 40u);
      auto edge = [&](size_t at) {
        return static_cast<int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                    (static_cast<uint32_t>(bytes[at + 3]) << 24));
      };
      EXPECT_NEAR(picture->Width(), (edge(32) - edge(24)) * 96.0 / 2540, 6);
      EXPECT_NEAR(picture->Height(), (edge(36) - edge(28)) * 96.0 / 2540, 6);
    }

    const std::vector<uint8_t> png = gfx::EncodePng(*OnWhite(*picture));
    const fs::path page = scratch.Path() / (std::string(file) + ".png");
    std::ofstream(page, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ASSERT_TRUE(scanner.Scan(page.u16string()));
    const std::string read = Utf16ToUtf8(scanner.Text()->ToString());
    std::map<std::string, int> found = Words(read);
    int matched = 0;
    for (const auto& [word, count] : wanted) matched += std::min(count, found[word]);
    std::printf("%s: %d of %d words read back\n", file, matched, total);
    EXPECT_GE(matched * 100, total * 95) << matched << " of " << total << " words; read:\n" << read;
  }
}

}  // namespace
}  // namespace nelto::metafile::testing
