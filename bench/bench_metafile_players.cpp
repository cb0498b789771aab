// The players end to end, each beside its independent anchor in the same run:
// playing a metafile into a node tree against emf2svg-conv / wmf2svg (metafile
// to SVG text), loading it into a bitmap against emf2svg-conv + rsvg-convert /
// wmf2gd at the same output size, and LibreOffice's marginal time per file
// ((5 copies in one soffice call - 1 copy) / 4, since its start-up swamps one
// small file). The anchors run as processes, so their times include a process
// start each (a few milliseconds). Median of 3 rounds. The files come from the
// targets nelto_metafile_benchdata and nelto_metafile_testdata.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fonts/font_source.h"
#include "foundation/stream.h"
#include "imaging/image_loader.h"
#include "metafile/metafile_playback.h"
#include "metafile/metafile_processor_factory.h"
#include "metafile/playback/metafile_image.h"
#include "render/metafile_render_scope.h"
#include "render/metafile_render_settings.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace nelto;

const fs::path kBinary = NELTO_BINARY_DIR;
const fs::path kScratch = fs::temp_directory_path() / "nelto-bench-metafile-players";

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

template <typename F>
double Median(F&& f) {
  std::vector<double> times;
  for (int round = 0; round < 3; ++round) {
    const auto start = Clock::now();
    f();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[1];
}

void Run(const std::string& command) {
  if (std::system((command + " > /dev/null 2>&1").c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

size_t PlayTree(const std::vector<uint8_t>& bytes) {
  MemoryStream stream(bytes);
  metafile::MetafileImage image(stream);
  render::MetafileRenderScope scope(&fonts::FontSourceChain::Default());
  render::MetafileRenderSettings settings;
  settings.VectorMode = 1;
  settings.EmfPlusMode = 2;
  const auto root = metafile::MetafileProcessorFactory::Create(image, scope)->Play(settings);
  return root == nullptr ? 0 : root->Children().size();
}

std::shared_ptr<gfx::Bitmap> LoadBitmap(const std::vector<uint8_t>& bytes, bool wmf) {
  MemoryStream stream(bytes);
  return imaging::ImageLoader::Load(stream, wmf ? imaging::ImageFileFormat::Wmf : imaging::ImageFileFormat::Emf, false);
}

// soffice converting n copies of the file to PNG in one call.
double LibreOffice(const fs::path& file, int copies) {
  const fs::path folder = kScratch / ("lo" + std::to_string(copies));
  fs::remove_all(folder);
  fs::create_directories(folder / "out");
  std::string inputs;
  for (int i = 0; i < copies; ++i) {
    const fs::path copy = folder / ("copy" + std::to_string(i) + file.extension().string());
    fs::copy_file(file, copy);
    inputs += " " + copy.string();
  }
  const std::string command = "soffice --headless --norestore -env:UserInstallation=file://" +
                              (kBinary / "libreoffice-bench-profile").string() + " --convert-to png --outdir " +
                              (folder / "out").string() + inputs;
  return Median([&] { Run(command); });
}

}  // namespace

int main() {
  metafile::InstallMetafilePlayback();
  struct Input {
    const char* name;
    fs::path path;
  };
  const Input inputs[] = {
      {"gnuplot 40,000 samples EMF", kBinary / "testdata/metafiles-bench/gnuplot_40000.emf"},
      {"Inkscape drawing EMF", kBinary / "testdata/metafiles-bench/inkscape_drawing.emf"},
      {"Inkscape drawing WMF", kBinary / "testdata/metafiles-bench/inkscape_drawing.wmf"},
      {"libuemf plain WMF", kBinary / "testdata/metafiles/libuemf/libuemf_plain.wmf"},
  };
  for (const Input& input : inputs) {
    if (!fs::exists(input.path)) {
      std::fprintf(stderr, "%s missing: build the targets nelto_metafile_benchdata and nelto_metafile_testdata\n",
                   input.path.c_str());
      return 1;
    }
  }
  fs::create_directories(kScratch);
  // One warm-up conversion, so that the profile is made outside the timings.
  Run("soffice --headless --norestore -env:UserInstallation=file://" + (kBinary / "libreoffice-bench-profile").string() +
      " --convert-to png --outdir " + kScratch.string() + " " + inputs[3].path.string());

  std::printf("%-28s %8s | %10s %10s %6s | %10s %10s %6s | %12s %6s\n", "file", "MB", "tree ms", "svg ms", "ratio",
              "bitmap ms", "anchor ms", "ratio", "LO ms/file", "ratio");
  for (const Input& input : inputs) {
    const std::vector<uint8_t> bytes = ReadFile(input.path);
    const bool wmf = input.path.extension() == ".wmf";
    const std::string in = input.path.string();
    const std::string svg = (kScratch / "anchor.svg").string();
    const std::string png = (kScratch / "anchor.png").string();

    const double tree = Median([&] { PlayTree(bytes); });
    const double toSvg = Median([&] { Run(wmf ? "wmf2svg -o " + svg + " " + in : "emf2svg-conv -i " + in + " -o " + svg); });

    std::shared_ptr<gfx::Bitmap> bitmap = LoadBitmap(bytes, wmf);
    const int32_t w = bitmap ? bitmap->Width() : 0, h = bitmap ? bitmap->Height() : 0;
    const double load = Median([&] { bitmap = LoadBitmap(bytes, wmf); });
    const std::string size = std::to_string(w) + " " + std::to_string(h);
    const double anchor = Median([&] {
      if (wmf) {
        Run("wmf2gd --maxwidth=" + std::to_string(w) + " --maxheight=" + std::to_string(h) + " --maxsize -o " + png +
            " " + in);
      } else {
        Run("emf2svg-conv -i " + in + " -o " + svg + " && rsvg-convert -w " + std::to_string(w) + " -h " +
            std::to_string(h) + " " + svg + " -o " + png);
      }
    });
    const double office = (LibreOffice(input.path, 5) - LibreOffice(input.path, 1)) / 4;
    std::printf("%-28s %8.2f | %10.2f %10.2f %6.2f | %10.2f %10.2f %6.2f | %12.2f %6.2f   (%s px)\n", input.name,
                bytes.size() / 1e6, tree, toSvg, tree / toSvg, load, anchor, load / anchor, office, load / office,
                size.c_str());
  }
  std::printf("goal: every ratio <= 1 (ours / anchor)\n");
  fs::remove_all(kScratch);
  return 0;
}
