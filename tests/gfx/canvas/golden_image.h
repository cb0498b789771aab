// Golden pictures of the canvas: small PNGs beside the tests, compared with a
// tolerance. A mismatch writes the picture drawn and a diff (red where pixels
// differ) into the build folder; NELTO_UPDATE_GOLDENS=1 rewrites the goldens.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/bitmap/bitmap.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"

namespace nelto::gfx::testing {

inline constexpr const char* kCanvasGoldens = "tests/gfx/canvas/golden";

inline std::filesystem::path GoldenPath(const std::string& name, const char* folder = kCanvasGoldens) {
  return std::filesystem::path(NELTO_SOURCE_DIR) / folder / (name + ".png");
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Channel differences up to tolerance pass; so do up to maxBadPixels pixels
// beyond it (antialiasing may differ by a pixel at an edge).
// The goldens lie in folder (below the source root).
inline ::testing::AssertionResult MatchesGolden(const Bitmap& actual, const std::string& name, int tolerance = 24,
                                                int maxBadPixels = 4, const char* folder = kCanvasGoldens) {
  const std::filesystem::path golden = GoldenPath(name, folder);
  const char* update = std::getenv("NELTO_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    WriteFile(golden, EncodePng(actual));
    return ::testing::AssertionSuccess() << "golden rewritten";
  }
  std::ifstream in(golden, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden " << golden;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::shared_ptr<Bitmap> expected = DecodePng(bytes);
  const std::filesystem::path out = std::filesystem::path(NELTO_BINARY_DIR) / "golden-diff";
  if (expected->Width() != actual.Width() || expected->Height() != actual.Height()) {
    WriteFile(out / (name + ".actual.png"), EncodePng(actual));
    return ::testing::AssertionFailure() << name << ": size differs";
  }
  std::shared_ptr<Bitmap> diff = Bitmap::Create(actual.Width(), actual.Height());
  int bad = 0, worst = 0;
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      const uint32_t a = actual.Row(y)[x], e = expected->Row(y)[x];
      int d = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF)));
      }
      worst = std::max(worst, d);
      if (d > tolerance) ++bad;
      diff->Row(y)[x] = d > tolerance ? 0xFFFF0000u : (0xFF000000u | ((e & 0xFF) / 3 * 0x010101u));
    }
  }
  if (bad <= maxBadPixels) return ::testing::AssertionSuccess();
  WriteFile(out / (name + ".actual.png"), EncodePng(actual));
  WriteFile(out / (name + ".diff.png"), EncodePng(*diff));
  return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ by more than " << tolerance
                                       << " (worst " << worst << "); see " << out;
}

}  // namespace nelto::gfx::testing
