// EMF+-only metafiles of 200,000 and 400,000 records written by libuemf
// (FillRects, DrawLines, FillPath and DrawPath of one path object, and
// DrawString, in turn), opened, played to nodes and rendered onto a bitmap
// of the metafile's size, beside LibreOffice's marginal time per file for
// the same 200,000-record file: (time to convert 5 copies to PNG in one
// soffice call - time to convert 1) / 4, which takes its start-up out.
// Goals: at most 1x LibreOffice; 400,000 records at most 2.2x the time of
// 200,000. Median of 3 rounds for the library; one LibreOffice run each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" {
#include <uemf.h>
#include <upmf.h>
}

#include "foundation/stream.h"
#include "gfx/bitmap/bitmap.h"
#include "metafile/metafile_processor_factory.h"
#include "metafile/playback/metafile_font_defaults.h"
#include "metafile/playback/metafile_image.h"
#include "render/canvas_graphics.h"
#include "render/node_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using namespace nelto;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void Put(U_PSEUDO_OBJ* record, U_PSEUDO_OBJ* sum, EMFTRACK* et) {
  if (record == nullptr) std::abort();
  // U_PMR_write takes the record; it must not be freed afterwards.
  U_PMR_write(record, sum, et);
}

// records EMF+ drawing records on a 1000 x 1000 pixel picture.
void WriteFile(const fs::path& path, int records) {
  EMFTRACK* et = nullptr;
  EMFHANDLES* handles = nullptr;
  if (emf_start(path.c_str(), 1 << 20, 1 << 20, &et) != 0 || htable_create(128, 128, &handles) != 0) std::abort();
  const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(999, 999));
  const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(26458, 26458));
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr,
                                                                sizel_set(1000, 1000), sizel_set(265, 265), 0)),
             et, 1);
  U_PSEUDO_OBJ* sum = U_PO_create(nullptr, 1024, 0, 0);
  U_PSEUDO_OBJ* version = U_PMF_GRAPHICSVERSION_set(2);
  Put(U_PMR_HEADER_set(0, 0, version, 96, 96), sum, et);
  // Pen 1, path 2, font 3.
  U_PSEUDO_OBJ* color = U_PMF_ARGB_set(255, 0, 0, 0);
  U_PSEUDO_OBJ* solid = U_PMF_SOLIDBRUSHDATA_set(color);
  U_PSEUDO_OBJ* brush = U_PMF_BRUSH_set(0xDBC01002, solid);
  U_PSEUDO_OBJ* penData = U_PMF_PENDATA_set(U_UT_Pixel, 1, nullptr);
  Put(U_PMR_OBJECT_PO_set(1, U_PMF_PEN_set(0xDBC01002, penData, brush)), sum, et);
  const U_PMF_POINTF pathPoints[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  const uint8_t types[] = {U_PPT_Start, U_PPT_Line, U_PPT_Line, U_PPT_Line | U_PTP_CloseSubpath};
  U_PSEUDO_OBJ* pp = U_PMF_POINTF_set(4, pathPoints);
  U_PSEUDO_OBJ* pt = U_PMF_PATHPOINTTYPE_set(4, types);
  Put(U_PMR_OBJECT_PO_set(2, U_PMF_PATH_set(0xDBC01002, pp, pt)), sum, et);
  const uint16_t family[] = {'D', 'e', 'j', 'a', 'V', 'u', ' ', 'S', 'a', 'n', 's'};
  Put(U_PMR_OBJECT_PO_set(3, U_PMF_FONT_set(0xDBC01002, 10, U_UT_Pixel, 0, 11, family)), sum, et);
  const uint16_t text[] = {'a', 'b', 'c', ' ', 'd', 'e', 'f'};
  for (int i = 0; i < records; ++i) {
    const float x = static_cast<float>((i * 37) % 980), y = static_cast<float>((i * 53) % 980);
    switch (i % 5) {
      case 0: {
        U_PMF_RECTF r = {x, y, 12, 7};
        Put(U_PMR_FILLRECTS_set(U_PMF_ARGB_set(255, 200, 30, 30), U_PMF_RECTFN_set(1, &r)), sum, et);
        break;
      }
      case 1: {
        const U_PMF_POINTF line[] = {{x, y}, {x + 10, y + 4}, {x + 3, y + 12}};
        Put(U_PMR_DRAWLINES_set(1, 0, U_PMF_POINTF_set(3, line)), sum, et);
        break;
      }
      case 2: Put(U_PMR_FILLPATH_set(2, U_PMF_ARGB_set(255, 30, 160, 30)), sum, et); break;
      case 3: Put(U_PMR_DRAWPATH_set(2, 1), sum, et); break;
      default: {
        U_PMF_RECTF layout = {x, y, 60, 14};
        Put(U_PMR_DRAWSTRING_set(3, U_PMF_ARGB_set(255, 0, 0, 120), 0xFFFFFFFFu, 7, U_PMF_RECTF_set(&layout), text),
            sum, et);
        break;
      }
    }
  }
  Put(U_PMR_ENDOFFILE_set(), sum, et);
  emf_append(reinterpret_cast<PU_ENHMETARECORD>(U_EMREOF_set(0, nullptr, et)), et, 1);
  emf_finish(et, handles);
  emf_free(&et);
  htable_free(&handles);
  U_PO_free(&sum);
}

// Open, play and render, as the loader does with a metafile of its size.
double Load(const std::vector<uint8_t>& bytes) {
  const auto start = Clock::now();
  MemoryStream stream(bytes);
  metafile::MetafileImage image(stream);
  render::MetafileRenderScope scope(&metafile::MetafileFontDefaults::Instance());
  render::MetafileRenderSettings settings;
  settings.FontSource = &metafile::MetafileFontDefaults::Instance();
  auto node = metafile::MetafileProcessorFactory::Create(image, scope)->Play(settings);
  if (node == nullptr || scope.Failed()) {
    std::printf("playback failed\n");
    std::exit(1);
  }
  auto bitmap = gfx::Bitmap::Create(image.Bounds().width, image.Bounds().height);
  bitmap->Clear(0xFFFFFFFFu);
  render::CanvasGraphics graphics(bitmap);
  render::NodeRenderer renderer(nullptr, settings);
  renderer.Draw(node, &graphics);
  return Seconds(start);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double LibraryTime(const std::vector<uint8_t>& bytes) {
  std::vector<double> rounds;
  for (int i = 0; i < 3; ++i) rounds.push_back(Load(bytes));
  return Median(rounds);
}

// One soffice call converting every file to PNG.
double SofficeTime(const fs::path& work, const std::vector<fs::path>& files) {
  std::string command = "soffice --headless --norestore -env:UserInstallation=file://" + (work / "profile").string() +
                        " --convert-to png --outdir " + (work / "out").string();
  for (const fs::path& f : files) command += " " + f.string();
  command += " > " + (work / "soffice.log").string() + " 2>&1";
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::printf("soffice failed: %s\n", command.c_str());
    std::exit(1);
  }
  return Seconds(start);
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  const fs::path work = fs::temp_directory_path() / ("nelto_bench_emfplus_" + std::to_string(::getpid()));
  fs::create_directories(work / "out");
  WriteFile(work / "records_200000.emf", 200000);
  WriteFile(work / "records_400000.emf", 400000);
  const auto small = ReadAll(work / "records_200000.emf");
  const auto large = ReadAll(work / "records_400000.emf");
  const double n = LibraryTime(small);
  const double n2 = LibraryTime(large);

  std::vector<fs::path> copies;
  for (int i = 0; i < 5; ++i) {
    copies.push_back(work / ("copy" + std::to_string(i) + ".emf"));
    fs::copy_file(work / "records_200000.emf", copies.back());
  }
  // A first call makes the profile, so that neither timed call pays for it.
  SofficeTime(work, {copies[0]});
  const double one = SofficeTime(work, {copies[0]});
  const double five = SofficeTime(work, copies);
  const double marginal = (five - one) / 4;

  std::printf("EMF+-only, %zu and %zu bytes\n", small.size(), large.size());
  std::printf("library load, 200,000 records:   %8.3f s\n", n);
  std::printf("LibreOffice per file (marginal): %8.3f s (1 copy %.3f s, 5 copies %.3f s)\n", marginal, one, five);
  std::printf("ratio library / LibreOffice:     %8.3f (goal <= 1)\n", n / marginal);
  std::printf("library load, 400,000 records:   %8.3f s\n", n2);
  std::printf("ratio 400,000 / 200,000:         %8.3f (goal <= 2.2)\n", n2 / n);
  fs::remove_all(work);
  return 0;
}
