// The scan road on an A4 page at 300 dpi (2480 x 3508), side by side in one run:
//   - the image input's SaveToTempFile (read, decode, PNG write) for PNG and
//     JPEG input, against libpng alone writing the same pixels at level 1 with
//     filter NONE, and against the codec alone decoding the same file;
//   - our decoders and PNG encoder on their own, for the 1.2x goals;
//   - the stand-in recogniser's recognition of the saved page, the answer's
//     parsing, and a whole scan through the external engine;
//   - the peak memory of one scan above the process baseline, measured in a
//     fresh child process (this program run with --peak-memory=...).
// The page is the recogniser build's page_a4.png (text drawn with DejaVu Sans);
// its JPEG form is encoded here at quality 90, as a scanner would write it.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "foundation/stream.h"
#include "foundation/utf.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"
#include "ocr/configure_options.h"
#include "ocr/external_ocr_config.h"
#include "ocr/image_input.h"
#include "ocr/native_decoder.h"
#include "ocr/ocr_engine.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_scanner.h"
#include "scan_bench_support.h"

namespace {

namespace fs = std::filesystem;
using nelto::MemoryStream;
using nelto::gfx::Bitmap;
using namespace nelto::ocr;

const char* const kPagePath = NELTO_BINARY_DIR "/testdata/page_a4.png";
const char* const kModelDirectory = NELTO_BINARY_DIR "/testmodels/rapid";
constexpr int kJpegQuality = 90;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string() + " (build the recogniser's test pages first)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// --- the codecs alone -------------------------------------------------------

struct PngBuffer {
  std::vector<uint8_t>* out;
  const uint8_t* in;
  size_t inSize;
  size_t position;
};

void PngWrite(png_structp png, png_bytep bytes, size_t length) {
  auto* b = static_cast<PngBuffer*>(png_get_io_ptr(png));
  b->out->insert(b->out->end(), bytes, bytes + length);
}
void PngFlush(png_structp) {}
void PngRead(png_structp png, png_bytep out, size_t length) {
  auto* b = static_cast<PngBuffer*>(png_get_io_ptr(png));
  if (length > b->inSize - b->position) png_error(png, "truncated");
  std::memcpy(out, b->in + b->position, length);
  b->position += length;
}

// libpng writing 8-bit RGB rows at level 1 without filters: the floor that our
// encoder is measured against.
bool LibpngEncodeRgb(const uint8_t* rgb, png_uint_32 width, png_uint_32 height, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngBuffer buffer{&out, nullptr, 0, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &buffer, PngWrite, PngFlush);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rgb + size_t{y} * width * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libpng reading a file in its own layout, or as the bitmap's BGRA words.
bool LibpngDecode(const std::vector<uint8_t>& file, bool bgra, std::vector<uint8_t>& pixels,
                  std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  PngBuffer buffer{nullptr, file.data(), file.size(), 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &buffer, PngRead);
  png_read_info(png, info);
  if (bgra) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
  }
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (pixels.size() != rowBytes * height) png_error(png, "unexpected layout");
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + rowBytes * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// libjpeg-turbo decoding to RGB, or to the bitmap's BGRA words.
void LibjpegDecode(const std::vector<uint8_t>& file, bool bgra, std::vector<uint8_t>& pixels) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = bgra ? JCS_EXT_BGRA : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t rowBytes = size_t{cinfo.output_width} * (bgra ? 4 : 3);
  pixels.resize(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

std::vector<uint8_t> LibjpegEncodeRgb(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    auto row = const_cast<JSAMPROW>(rgb.data() + size_t{cinfo.next_scanline} * static_cast<size_t>(width) * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> result(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return result;
}

// --- the page -----------------------------------------------------------------

struct Page {
  std::vector<uint8_t> png;
  std::vector<uint8_t> jpeg;
  std::shared_ptr<Bitmap> bitmap;
  std::vector<uint8_t> rgb;  // the same pixels as packed RGB, for libpng alone
};

const Page& A4() {
  static const Page page = [] {
    Page p;
    p.png = ReadFile(kPagePath);
    p.bitmap = nelto::gfx::DecodePng(p.png);
    p.rgb.reserve(p.bitmap->PixelCount() * 3);
    for (const uint32_t px : p.bitmap->Pixels()) {
      p.rgb.push_back(static_cast<uint8_t>(px >> 16));
      p.rgb.push_back(static_cast<uint8_t>(px >> 8));
      p.rgb.push_back(static_cast<uint8_t>(px));
    }
    p.jpeg = LibjpegEncodeRgb(p.rgb, p.bitmap->Width(), p.bitmap->Height(), kJpegQuality);
    return p;
  }();
  return page;
}

const std::vector<uint8_t>& InputBytes(int64_t which) { return which == 0 ? A4().png : A4().jpeg; }
int32_t InputCode(int64_t which) { return which == 0 ? ImageInput::kPng : ImageInput::kJpeg; }
const char* InputName(int64_t which) { return which == 0 ? "PNG" : "JPEG"; }

double PageBitmapMegabytes() { return static_cast<double>(A4().bitmap->PixelCount()) * 4 / (1 << 20); }

// --- the library's road ---------------------------------------------------------

void BM_SaveToTempFile(benchmark::State& state) {
  const auto& bytes = InputBytes(state.range(0));
  for (auto _ : state) {
    MemoryStream stream(bytes);
    ImageInput input(stream, InputCode(state.range(0)));
    benchmark::DoNotOptimize(input.SaveToTempFile());
    input.Dispose();
  }
  state.SetLabel(std::string(InputName(state.range(0))) + " input, " + std::to_string(bytes.size() / 1024) + " KiB");
}
BENCHMARK(BM_SaveToTempFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeOurs(benchmark::State& state) {
  const auto& bytes = InputBytes(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nelto::gfx::DecodeImage(bytes));
  state.SetLabel(InputName(state.range(0)));
}
BENCHMARK(BM_DecodeOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The codec alone: into its own RGB layout in one buffer reused by every
// iteration (the floor), and into the bitmap's layout (BGRA words) in a fresh
// buffer per image, as a decoder that returns its pixels must. A buffer of the
// page's 34 MiB is above glibc's largest mmap threshold (32 MiB), so each fresh
// one is new pages whose first touch costs real time; a 25 MiB RGB one is not.
void BM_DecodeCodecAlone(benchmark::State& state) {
  const auto& bytes = InputBytes(state.range(0));
  const bool bitmapLayout = state.range(1) != 0;
  const Bitmap& page = *A4().bitmap;
  std::vector<uint8_t> reused(bitmapLayout ? 0 : page.PixelCount() * 3);
  std::vector<png_bytep> rows(static_cast<size_t>(page.Height()));
  for (auto _ : state) {
    std::vector<uint8_t> own;
    if (bitmapLayout) own.resize(page.PixelCount() * 4);
    std::vector<uint8_t>& pixels = bitmapLayout ? own : reused;
    if (state.range(0) == 0) {
      if (!LibpngDecode(bytes, bitmapLayout, pixels, rows)) state.SkipWithError("libpng failed");
    } else {
      LibjpegDecode(bytes, bitmapLayout, pixels);
    }
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "libpng" : "libjpeg-turbo") +
                 (bitmapLayout ? ", BGRA into a fresh buffer" : ", RGB into a reused buffer"));
}
BENCHMARK(BM_DecodeCodecAlone)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

void BM_EncodePngOurs(benchmark::State& state) {
  size_t size = 0;
  for (auto _ : state) size = nelto::gfx::EncodePng(*A4().bitmap).size();
  state.counters["KiB"] = static_cast<double>(size) / 1024;
}
BENCHMARK(BM_EncodePngOurs)->Unit(benchmark::kMillisecond);

void BM_LibpngLevel1FilterNone(benchmark::State& state) {
  const Page& page = A4();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    out.clear();
    if (!LibpngEncodeRgb(page.rgb.data(), static_cast<png_uint_32>(page.bitmap->Width()),
                         static_cast<png_uint_32>(page.bitmap->Height()), out))
      state.SkipWithError("libpng failed");
  }
  state.counters["KiB"] = static_cast<double>(out.size()) / 1024;
}
BENCHMARK(BM_LibpngLevel1FilterNone)->Unit(benchmark::kMillisecond);

// --- the recogniser -------------------------------------------------------------

struct Recognition {
  std::u16string config;
  std::optional<std::u16string> libraryFolder;
  std::u16string path;
  std::u16string scrambled;
  std::string answer;
};

// The decode configuration and the library folder that the external engine
// hands the stand-in, the page saved once from the input as the engine saves
// it, and the stand-in's answer for it. This first call also loads the recogniser and its
// models, which the timings below leave out.
const Recognition& SavedPage(int64_t which) {
  static std::map<int64_t, Recognition> saved;
  if (auto found = saved.find(which); found != saved.end()) return found->second;
  Recognition r;
  const ExternalOcrConfig config(nelto::FromUtf8(kModelDirectory), OcrScanner::BuildOverrideText(u"english"));
  r.config = config.DecodeConfig();
  r.libraryFolder = config.LibraryFolder();
  MemoryStream stream(InputBytes(which));
  // Never disposed: its file is the recogniser's input until the scratch folder goes.
  auto* input = new ImageInput(stream, InputCode(which));
  r.path = input->SaveToTempFile();
  r.scrambled = OcrFileUtil::ScrambleFileName(r.path.substr(r.path.rfind(u'/') + 1));
  const char* answer = NativeDecoder::Decode(r.config, r.path, r.scrambled, r.libraryFolder);
  if (answer == nullptr) throw std::runtime_error("the stand-in recogniser gave no answer");
  r.answer = answer;
  return saved.emplace(which, std::move(r)).first->second;
}

void BM_RecogniseStandIn(benchmark::State& state) {
  const Recognition& r = SavedPage(state.range(0));
  size_t lines = 0;
  for (auto _ : state) {
    const char* answer = NativeDecoder::Decode(r.config, r.path, r.scrambled, r.libraryFolder);
    if (answer == nullptr) {
      state.SkipWithError("no answer");
      break;
    }
    const auto page = OcrEngine::ParseAnswer(answer);
    lines = page ? page->lines.size() : 0;
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetLabel(std::string("page saved from ") + InputName(state.range(0)));
}
BENCHMARK(BM_RecogniseStandIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseAnswer(benchmark::State& state) {
  const std::string& answer = SavedPage(0).answer;
  for (auto _ : state) {
    const auto page = OcrEngine::ParseAnswer(answer.c_str());
    benchmark::DoNotOptimize(OcrEngine::ToOcrText(page ? &*page : nullptr));
  }
  state.counters["answer_KiB"] = static_cast<double>(answer.size()) / 1024;
}
BENCHMARK(BM_ParseAnswer)->Unit(benchmark::kMicrosecond);

// A whole scan through the scanner and the external engine: the recognition
// above plus the library's own work around it.
void BM_WholeScan(benchmark::State& state) {
  OcrScanner scanner;
  scanner.ConfigureDependencies(ConfigureOptions(nelto::FromUtf8(kModelDirectory), u"english"));
  const auto& bytes = InputBytes(state.range(0));
  for (auto _ : state) {
    MemoryStream stream(bytes);
    if (!scanner.Scan(stream, InputCode(state.range(0)))) state.SkipWithError("scan failed");
  }
  state.counters["blocks"] = static_cast<double>(scanner.Text()->Blocks().size());
  state.SetLabel(InputName(state.range(0)));
}
BENCHMARK(BM_WholeScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- peak memory ---------------------------------------------------------------

// Child mode: one save or one whole scan of a page file in a fresh process.
// Prints the resident size before it and the peak during it, in KiB. Writing 5
// to clear_refs resets the peak to the current size, so start-up does not count.
int MeasurePeakMemory(const std::string& what) {
  const bool jpeg = what.rfind("jpeg", 0) == 0;
  const bool scan = what.find(":scan") != std::string::npos;
  const std::u16string file = nelto::FromUtf8(jpeg ? "page_a4.jpg" : std::string(kPagePath));
  std::unique_ptr<OcrScanner> scanner;
  if (scan) {
    scanner = std::make_unique<OcrScanner>();
    scanner->ConfigureDependencies(ConfigureOptions(nelto::FromUtf8(kModelDirectory), u"english"));
  }
  if (what.find(":warm") != std::string::npos) scanner->Scan(file);  // the recogniser's models are loaded first
  const long baseline = nelto::bench::StartPeakMeasurement();
  if (scan) {
    scanner->Scan(file);
  } else {
    ImageInput input(file);
    input.SaveToTempFile();
    input.Dispose();
  }
  nelto::bench::ReportPeak(baseline);
  return 0;
}

void BM_PeakMemory(benchmark::State& state, const char* what) {
  long baseline = 0, peak = 0;
  for (auto _ : state)
    if (!nelto::bench::RunPeakChild("--peak-memory=", what, baseline, peak)) state.SkipWithError("child failed");
  const double above = static_cast<double>(peak - baseline) / 1024;
  state.counters["baseline_MiB"] = static_cast<double>(baseline) / 1024;
  state.counters["peak_above_MiB"] = above;
  state.counters["page_bitmap_MiB"] = PageBitmapMegabytes();
  state.counters["x_page_bitmap"] = above / PageBitmapMegabytes();
}
BENCHMARK_CAPTURE(BM_PeakMemory, png_save, "png:save")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, jpeg_save, "jpeg:save")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, png_scan_cold, "png:scan")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, png_scan_warm, "png:scan:warm")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, jpeg_scan_warm, "jpeg:scan:warm")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string flag = "--peak-memory=";
  if (argc == 2 && std::string(argv[1]).rfind(flag, 0) == 0) return MeasurePeakMemory(argv[1] + flag.size());

  const fs::path start = fs::current_path();
  // Temp/ and the JPEG page live in a scratch folder that is the current directory.
  nelto::bench::ScratchFolder scratch("nelto_bench_scan");
  WriteFile("page_a4.jpg", A4().jpeg);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("page", std::to_string(A4().bitmap->Width()) + "x" +
                                          std::to_string(A4().bitmap->Height()) + " px, PNG " +
                                          std::to_string(A4().png.size() / 1024) + " KiB, JPEG q" +
                                          std::to_string(kJpegQuality) + " " +
                                          std::to_string(A4().jpeg.size() / 1024) + " KiB");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::current_path(start);
  return 0;
}
