// Opening an EMF and reading every record body through the record loop,
// against libuemf's U_emf_record_safe walk over the same bytes in the same
// process (which only checks each record's sizes against its type), over
// LibreOffice's EMF of a large drawing and gnuplot's of 40,000 samples; then
// the time from 20,000 to 40,000 samples, and clip copies after every clip
// change, as the clip region's full copy made them and as the clip state
// makes them now. Median of 5 rounds. The files come from the target
// nelto_metafile_benchdata.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_safe.h>
}

#include "metafile/gdi/clip_state.h"
#include "metafile/playback/metafile_image.h"
#include "metafile/playback/metafile_processor.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace nelto;
using namespace nelto::metafile;

const std::filesystem::path kFolder = std::filesystem::path(NELTO_BINARY_DIR) / "testdata" / "metafiles-bench";

// A file that can't be opened gives an empty vector, not an error; main relies on this to find
// missing benchmark data.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads every record's body, word by word.
class BodyReader final : public EmfProcessorBase {
 public:
  using EmfProcessorBase::EmfProcessorBase;
  // The sum gives the reads a visible result: Ours folds its lowest bit into the return value, so
  // the compiler can't drop the loop in PlayRecord.
  uint64_t records = 0, sum = 0;

 protected:
  void Begin() override {}
  void PlayRecord() override {
    ++records;
    EmfRecordReader& r = Reader();
    while (r.Has(4)) sum += r.U32();
  }
  // An empty group rather than null, because Ours takes a null result as failed playback.
  std::shared_ptr<imaging::GroupNode> End() override { return std::make_shared<imaging::GroupNode>(); }
};

// Builds the image anew on each call, so opening the metafile is timed along with reading its
// records.
uint64_t Ours(MemoryStream& stream) {
  MetafileImage image(stream);
  render::MetafileRenderScope scope(nullptr);
  BodyReader reader(scope, image);
  if (reader.Run(true, false) == nullptr) std::fprintf(stderr, "playback failed\n");
  return reader.records + (reader.sum & 1);
}

uint64_t Libuemf(const std::vector<uint8_t>& bytes) {
  uint64_t records = 0;
  size_t offset = 0;
  // Type and size take eight bytes, so a shorter tail ends the walk. With a 108-byte header and a
  // 20-byte EOF, the offsets are 0 and 108 and the count is 2.
  while (offset + 8 <= bytes.size()) {
    const char* record = reinterpret_cast<const char*>(bytes.data() + offset);
    const uint32_t type = *reinterpret_cast<const uint32_t*>(record);
    const uint32_t size = *reinterpret_cast<const uint32_t*>(record + 4);
    // The bounds are checked before the libuemf call, which gets only a pointer and no buffer
    // length. Refusing sizes below 8 also keeps a zero size from looping forever at one offset.
    if (size < 8 || offset + size > bytes.size() || !U_emf_record_safe(record)) break;
    ++records;
    if (type == U_EMR_EOF) break;
    offset += size;
  }
  return records;
}

// Each round overwrites the result, so the caller sees the last one. Index 2 is the middle of five
// sorted times: 9, 3, 4, 3, 5 gives 4. Changing the number of rounds means changing the index too.
template <typename F>
double Median(F&& f, uint64_t& result) {
  std::vector<double> times;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    result = f();
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[2];
}

double Compare(const char* name, const std::vector<uint8_t>& bytes) {
  MemoryStream stream(bytes);
  uint64_t ours = 0, theirs = 0;
  const double ourTime = Median([&] { return Ours(stream); }, ours);
  const double theirTime = Median([&] { return Libuemf(bytes); }, theirs);
  // The printed count is libuemf's, since the value from Ours can be one higher through the
  // checksum bit.
  std::printf("%-28s %9.1f MB %8llu records  ours %8.2f ms  libuemf %8.2f ms  ratio %.2f (goal <= 10)\n", name,
              bytes.size() / 1e6, static_cast<unsigned long long>(theirs), ourTime * 1e3, theirTime * 1e3,
              ourTime / theirTime);
  return ourTime;
}

double ClipCopies(int n, bool wholeHistory) {
  const auto start = Clock::now();
  if (wholeHistory) {
    imaging::ClipRegion clip(RectangleF{0, 0, 1000, 1000});
    for (int i = 0; i < n; ++i) {
      // The left edge cycles through 0 to 6, so consecutive rectangles always differ.
      clip.IntersectRect({static_cast<float>(i % 7), 0, 900, 900});
      (void)clip.Clone();
    }
  } else {
    GdiClipState state({0, 0, 1000, 1000});
    // All saved states stay alive until this block ends, before the clock is read, so destroying
    // them is timed too. Reserving keeps vector regrowth out of the loop.
    std::vector<SavedClipState> saves;
    saves.reserve(n);
    for (int i = 0; i < n; ++i) {
      state.Combine(imaging::ClipRegion(RectangleF{static_cast<float>(i % 7), 0, 900, 900}), RegionMode::And);
      saves.push_back(state.Save());
      (void)state.GetEffectiveRegion();
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  const auto drawing = ReadFile(kFolder / "libreoffice_drawing.emf");
  const auto small = ReadFile(kFolder / "gnuplot_20000.emf");
  const auto large = ReadFile(kFolder / "gnuplot_40000.emf");
  if (drawing.empty() || small.empty() || large.empty()) {
    std::fprintf(stderr, "build the target nelto_metafile_benchdata first\n");
    return 1;
  }
  Compare("LibreOffice drawing", drawing);
  const double t20 = Compare("gnuplot 20,000 samples", small);
  const double t40 = Compare("gnuplot 40,000 samples", large);
  // Twice the samples should take about twice the time if the cost is linear.
  std::printf("20,000 to 40,000 samples: time ratio %.2f (goal <= 2.2)\n", t40 / t20);

  std::printf("\nclip change + copy, n times    full copy (s)   clip state (s)\n");
  double previous = 0;
  // Each n doubles the last, so a clip state factor near 2 means linear growth and one near 4
  // quadratic. The first row has no predecessor and prints no factor.
  for (const int n : {2000, 4000, 8000, 16000}) {
    const double whole = ClipCopies(n, true), shared = ClipCopies(n, false);
    std::printf("%6d %24.4f %16.4f", n, whole, shared);
    if (previous > 0) std::printf("   clip state x%.2f for 2n", shared / previous);
    std::printf("\n");
    previous = shared;
  }
  return 0;
}
