// Pictures the loader renders, against independent renderers of the same
// files: emf2svg-conv with rsvg-convert for EMF, drawn at the bounds size, and
// LibreOffice for WMF (wmf2gd stretches the drawing over its whole output,
// margins of the placeable frame included, so its box never agrees), which
// draws an A4 page with the picture centred at its frame size: the picture is
// cut out of the page's centre.
// The comparison is loose: the box of the ink, the ink
// coverage of an 8 x 8 grid and the mean colour of the ink. A failing case
// writes both pictures and their difference beside the build's test data.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/image_loader.h"
#include "metafile/players/player_test_support.h"

namespace nelto::metafile::testing {
namespace {

using imaging::ImageFileFormat;
using imaging::ImageLoader;

struct InkSummary {
  int32_t left = 0, top = 0, right = -1, bottom = -1;
  std::array<double, 64> coverage{};
  double red = 0, green = 0, blue = 0;
  int64_t ink = 0;
};

bool IsInk(uint32_t argb) {
  if ((argb >> 24) < 128) return false;
  const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r < 230 || g < 230 || b < 230;
}

InkSummary Summarise(const gfx::Bitmap& bitmap) {
  InkSummary s;
  s.left = bitmap.Width();
  s.top = bitmap.Height();
  std::array<int64_t, 64> cells{}, cellInk{};
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const int cell = (y * 8 / bitmap.Height()) * 8 + x * 8 / bitmap.Width();
      ++cells[cell];
      const uint32_t argb = bitmap.GetPixel(x, y);
      if (!IsInk(argb)) continue;
      ++cellInk[cell];
      ++s.ink;
      s.left = std::min(s.left, x);
      s.top = std::min(s.top, y);
      s.right = std::max(s.right, x);
      s.bottom = std::max(s.bottom, y);
      s.red += (argb >> 16) & 0xFF;
      s.green += (argb >> 8) & 0xFF;
      s.blue += argb & 0xFF;
    }
  }
  for (int i = 0; i < 64; ++i) s.coverage[i] = cells[i] == 0 ? 0 : static_cast<double>(cellInk[i]) / cells[i];
  if (s.ink > 0) s.red /= s.ink, s.green /= s.ink, s.blue /= s.ink;
  return s;
}

std::shared_ptr<gfx::Bitmap> ReadPng(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  if (bytes.empty()) return nullptr;
  return gfx::DecodePng(bytes);
}

void WriteDiff(const std::string& name, const gfx::Bitmap& ours, const gfx::Bitmap& theirs) {
  const std::filesystem::path folder = kMaterial / "reference-diffs";
  std::filesystem::create_directories(folder);
  auto diff = gfx::Bitmap::Create(ours.Width(), ours.Height());
  for (int32_t y = 0; y < ours.Height(); ++y) {
    for (int32_t x = 0; x < ours.Width(); ++x) {
      const bool a = IsInk(ours.GetPixel(x, y)), b = IsInk(theirs.GetPixel(x, y));
      diff->SetPixel(x, y, a == b ? (a ? 0xFF808080u : 0xFFFFFFFFu) : (a ? 0xFFFF0000u : 0xFF0000FFu));
    }
  }
  for (const auto& [suffix, bitmap] : {std::pair{"ours", &ours}, std::pair{"theirs", &theirs},
                                       std::pair{"diff", static_cast<const gfx::Bitmap*>(diff.get())}}) {
    const std::vector<uint8_t> png = gfx::EncodePng(*bitmap);
    std::ofstream(folder / (name + "." + suffix + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

struct ReferenceCase {
  const char* file;
  const char* command;  // {in}, {out}, {w}, {h} replaced
  double boxTolerance;  // of the picture's size
  double cellTolerance;
  double colourTolerance;
  bool centredOnPage = false;  // the reference is a page with the picture at its centre
};

// The picture's own size cut out of the centre of a larger page.
std::shared_ptr<gfx::Bitmap> CentreOf(const gfx::Bitmap& page, int32_t width, int32_t height) {
  auto picture = gfx::Bitmap::Create(width, height);
  const int32_t left = (page.Width() - width) / 2, top = (page.Height() - height) / 2;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int32_t px = left + x, py = top + y;
      const bool inside = px >= 0 && py >= 0 && px < page.Width() && py < page.Height();
      picture->SetPixel(x, y, inside ? page.GetPixel(px, py) : 0xFFFFFFFFu);
    }
  }
  return picture;
}

// soffice's PNG of the file, under a profile of its own beside the output.
constexpr const char* kLibreOfficePng =
    "soffice --headless --norestore -env:UserInstallation=file://{out}.profile --convert-to png --outdir {out}.d {in}"
    " && mv {out}.d/*.png {out}";

TEST(ReferenceRenders, PicturesAgreeLooselyWithIndependentRenderers) {
  const ReferenceCase cases[] = {
      {"inkscape/shapes.emf", "emf2svg-conv -i {in} -o {out}.svg && rsvg-convert -w {w} -h {h} {out}.svg -o {out}",
       0.05, 0.2, 40},
      {"gnuplot/plot.emf", "emf2svg-conv -i {in} -o {out}.svg && rsvg-convert -w {w} -h {h} {out}.svg -o {out}", 0.05,
       0.2, 60},
      // The GDI records of LibreOffice's dual file: our outline of the
      // rectangle is thinner than emf2svg's and the picture about 3% smaller,
      // so the cells along the outline differ by up to a third.
      {"libreoffice/shapes.emf",
       "emf2svg-conv -i {in} -o {out}.svg && rsvg-convert -w {w} -h {h} {out}.svg -o {out}", 0.05, 0.35, 40},
      {"libreoffice/shapes.wmf", kLibreOfficePng, 0.05, 0.35, 40, true},
      {"inkscape/shapes.wmf", kLibreOfficePng, 0.05, 0.35, 40, true},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path in = kMaterial / c.file;
    MemoryStream stream(ReadMaterial(c.file));
    const bool wmf = std::string(c.file).ends_with(".wmf");
    const auto ours = ImageLoader::Load(stream, wmf ? ImageFileFormat::Wmf : ImageFileFormat::Emf, false);
    ASSERT_NE(ours, nullptr);
    const std::string name = std::filesystem::path(c.file).stem().string() + "-" +
                             std::filesystem::path(c.file).parent_path().string();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / ("nelto-reference-" + name + ".png");
    std::string command = c.command;
    auto replace = [&](const std::string& key, const std::string& value) {
      for (size_t at = command.find(key); at != std::string::npos; at = command.find(key)) {
        command.replace(at, key.size(), value);
      }
    };
    replace("{in}", in.string());
    replace("{out}", out.string());
    replace("{w}", std::to_string(ours->Width()));
    replace("{h}", std::to_string(ours->Height()));
    ASSERT_EQ(std::system((command + " > /dev/null 2>&1").c_str()), 0) << command;
    std::shared_ptr<gfx::Bitmap> theirs = ReadPng(out);
    ASSERT_NE(theirs, nullptr);
    if (c.centredOnPage) {
      // LibreOffice places the picture at its frame size: the placeable
      // header's box in its units per inch, at 96 pixels an inch. (The loader
      // draws the box one pixel a unit, so ours is scaled to it below.)
      const std::vector<uint8_t> bytes = ReadMaterial(c.file);
      ASSERT_GE(bytes.size(), 16u);
      auto word = [&](size_t at) { return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8)); };
      const double inch = word(14);
      ASSERT_GT(inch, 0);
      const auto frameWidth = static_cast<int32_t>(std::lround((word(10) - word(6)) * 96 / inch));
      const auto frameHeight = static_cast<int32_t>(std::lround((word(12) - word(8)) * 96 / inch));
      theirs = CentreOf(*theirs, frameWidth, frameHeight);
    }
    if (theirs->Width() != ours->Width() || theirs->Height() != ours->Height()) {
      theirs = ImageLoader::Resize(theirs, ours->Width(), ours->Height());
    }
    const InkSummary a = Summarise(*ours), b = Summarise(*theirs);
    ASSERT_GT(a.ink, 0);
    ASSERT_GT(b.ink, 0);
    bool agree = true;
    const double w = ours->Width(), h = ours->Height();
    agree &= std::abs(a.left - b.left) <= c.boxTolerance * w && std::abs(a.right - b.right) <= c.boxTolerance * w;
    agree &= std::abs(a.top - b.top) <= c.boxTolerance * h && std::abs(a.bottom - b.bottom) <= c.boxTolerance * h;
    for (int i = 0; i < 64; ++i) agree &= std::abs(a.coverage[i] - b.coverage[i]) <= c.cellTolerance;
    agree &= std::abs(a.red - b.red) <= c.colourTolerance && std::abs(a.green - b.green) <= c.colourTolerance &&
             std::abs(a.blue - b.blue) <= c.colourTolerance;
    EXPECT_TRUE(agree) << "box (" << a.left << "," << a.top << ")-(" << a.right << "," << a.bottom << ") vs ("
                       << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << "); mean colour (" << a.red
                       << "," << a.green << "," << a.blue << ") vs (" << b.red << "," << b.green << "," << b.blue
                       << ")";
    if (!agree) WriteDiff(name, *ours, *theirs);
    std::filesystem::remove(out);
    std::filesystem::remove(out.string() + ".svg");
    std::filesystem::remove_all(out.string() + ".d");
    std::filesystem::remove_all(out.string() + ".profile");
  }
}

}  // namespace
}  // namespace nelto::metafile::testing
