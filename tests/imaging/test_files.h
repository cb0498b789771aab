// Real image files installed by scripts/setup, and small helpers to read them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/stream.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::testing {

// The directory paths end in a slash because tests append a bare file name. kClangIcon names a
// file and is used as it is.
inline const std::string kGoImageTestdata = "/usr/share/go-1.19/src/image/testdata/";
inline const std::string kPngSuite = "/usr/share/go-1.19/src/image/png/testdata/pngsuite/";
inline const std::string kPngTestdata = "/usr/share/go-1.19/src/image/png/testdata/";
inline const std::string kXImageTestdata = "/usr/share/gocode/src/golang.org/x/image/testdata/";
inline const std::string kClangIcon = "/usr/share/clang/scan-view-14/share/bugcatcher.ico";

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  // Opening a missing file does not throw; the result is an empty vector, so the failure shows up
  // later in the decoder or the assertion that uses the bytes.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

// Largest per-channel difference between two bitmaps of the same size, or 256
// when the sizes differ.
inline int MaxChannelDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  // The loop is bounded by the first bitmap alone, so unequal sizes must leave here.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
  int worst = 0;
  const auto pa = a.Pixels(), pb = b.Pixels();
  for (size_t i = 0; i < pa.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = static_cast<int>((pa[i] >> shift) & 0xFF) - static_cast<int>((pb[i] >> shift) & 0xFF);
      worst = std::max(worst, d < 0 ? -d : d);
    }
  return worst;
}

// Mean absolute channel difference, for lossy comparisons.
inline double MeanChannelDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  // Both bitmaps must have the same size and at least one pixel: the loop indexes both by the
  // first one's count, and the total is divided by it. For single pixels 0xFF102030 and 0xFF102038
  // the mean is 8 / 4 = 2, while the maximum is 8.
  const auto pa = a.Pixels(), pb = b.Pixels();
  double total = 0;
  for (size_t i = 0; i < pa.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      total += std::abs(static_cast<int>((pa[i] >> shift) & 0xFF) - static_cast<int>((pb[i] >> shift) & 0xFF));
  return total / (static_cast<double>(pa.size()) * 4);
}

}  // namespace nelto::testing
