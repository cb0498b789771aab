/*
 * Resamples a source rectangle into a destination rectangle with a tent filter and blends the
 * result over the pixels already there. The filter is applied one axis at a time: a table of
 * samples and weights is built for each axis, source rows are filtered horizontally when first
 * needed, and each output row is a weighted sum of those rows. Channels stay premultiplied floats
 * until the end, so transparent pixels add no colour to an average and rounding happens once
 * before blending.
 */
#include "gfx/bitmap/bitmap_scaler.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace nelto::gfx {

namespace {

// One source sample: index is an absolute column or row of the source bitmap, and the finished
// weights of one output position add up to 1.
struct Tap {
  int32_t index;
  float weight;
};

// For each output position, the source samples and weights of a tent filter.
// Source positions are limited to [lo, hi) by clamping, i.e. edges extend.
struct FilterAxis {
  std::vector<int32_t> first;  // per output, offset into taps
  // Entry 0 of first and count belongs to visibleFrom, not to dstStart, so callers index by the
  // offset within the visible part.
  std::vector<int32_t> count;
  std::vector<Tap> taps;

  FilterAxis(int64_t srcStart, int64_t srcLength, int64_t lo, int64_t hi, int64_t dstStart, int64_t dstLength,
             int64_t visibleFrom, int64_t visibleTo) {
    const double scale = static_cast<double>(srcLength) / static_cast<double>(dstLength);
    // When enlarging, the radius stays 1 and neighbouring samples are interpolated; when
    // shrinking, it grows with the scale so that no source sample is skipped.
    const double radius = std::max(1.0, scale);
    for (int64_t d = visibleFrom; d < visibleTo; ++d) {
      // Pixel centres lie at half positions, and the unclipped starts are used, so clipping does
      // not shift the picture. Shrinking 4 samples to 2 gives scale 2, radius 2 and centre 1.0 for
      // the first output. Samples -1 to 2 weigh 0.25, 0.75, 0.75 and 0.25; -1 is clamped to 0, and
      // after division by the total of 2 the taps are 0.5, 0.375 and 0.125.
      const double center = static_cast<double>(srcStart) + (static_cast<double>(d - dstStart) + 0.5) * scale;
      const auto begin = static_cast<int64_t>(std::floor(center - radius));
      const auto end = static_cast<int64_t>(std::ceil(center + radius));
      first.push_back(static_cast<int32_t>(taps.size()));
      float total = 0;
      const size_t mark = taps.size();
      for (int64_t i = begin; i <= end; ++i) {
        const double distance = std::abs(static_cast<double>(i) + 0.5 - center);
        if (distance >= radius) continue;
        const auto w = static_cast<float>(1.0 - distance / radius);
        const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(i, lo, hi - 1));
        // Positions past an edge clamp to the same sample and are merged into one tap. Indices
        // therefore rise strictly within an output position, which the row window in DrawScaled
        // depends on.
        if (taps.size() > mark && taps.back().index == clamped) {
          taps.back().weight += w;
        } else {
          taps.push_back({clamped, w});
        }
        total += w;
      }
      if (taps.size() == mark) {
        taps.push_back({static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(center), lo, hi - 1)), 1.0f});
        total = 1.0f;
      }
      // Dividing by the total keeps a flat colour flat, whatever the fraction at which the centre
      // falls.
      for (size_t t = mark; t < taps.size(); ++t) taps[t].weight /= total;
      count.push_back(static_cast<int32_t>(taps.size() - mark));
    }
  }
};

}  // namespace

void DrawScaled(const Bitmap& source, const Rectangle& sourceRect, Bitmap& destination,
                const Rectangle& destinationRect) {
  if (sourceRect.width <= 0 || sourceRect.height <= 0 || destinationRect.width <= 0 || destinationRect.height <= 0)
    return;
  // The part of the source rectangle inside the source bitmap.
  const int64_t sx0 = std::max<int64_t>(0, sourceRect.x), sy0 = std::max<int64_t>(0, sourceRect.y);
  // The sum is formed in 64 bits, so a rectangle reaching past the int32 limit cannot wrap.
  const int64_t sx1 = std::min<int64_t>(source.Width(), int64_t{sourceRect.x} + sourceRect.width);
  const int64_t sy1 = std::min<int64_t>(source.Height(), int64_t{sourceRect.y} + sourceRect.height);
  // The part of the destination rectangle inside the destination bitmap.
  const int64_t dx0 = std::max<int64_t>(0, destinationRect.x), dy0 = std::max<int64_t>(0, destinationRect.y);
  const int64_t dx1 = std::min<int64_t>(destination.Width(), int64_t{destinationRect.x} + destinationRect.width);
  const int64_t dy1 = std::min<int64_t>(destination.Height(), int64_t{destinationRect.y} + destinationRect.height);
  if (sx0 >= sx1 || sy0 >= sy1 || dx0 >= dx1 || dy0 >= dy1) return;

  // The filter gets the full rectangles for the scale and the clipped ranges for clamping and
  // output; source pixels outside sourceRect thus never bleed into its edges.
  const FilterAxis horizontal(sourceRect.x, sourceRect.width, sx0, sx1, destinationRect.x, destinationRect.width,
                              dx0, dx1);
  const FilterAxis vertical(sourceRect.y, sourceRect.height, sy0, sy1, destinationRect.y, destinationRect.height,
                            dy0, dy1);
  const size_t outWidth = static_cast<size_t>(dx1 - dx0);

  // Horizontally filtered source rows, kept for the rows the vertical taps still
  // need; the taps move down monotonically, so a sliding window suffices.
  std::deque<std::pair<int32_t, std::vector<float>>> rows;
  auto filteredRow = [&](int32_t y) -> const std::vector<float>& {
    for (auto& entry : rows)
      if (entry.first == y) return entry.second;
    // Four floats per output pixel, in the order blue, green, red, alpha.
    std::vector<float> out(outWidth * 4);
    const uint32_t* src = source.Row(y);
    for (size_t x = 0; x < outWidth; ++x) {
      float acc[4] = {};
      const int32_t f = horizontal.first[x];
      for (int32_t t = f, end = f + horizontal.count[x]; t < end; ++t) {
        const uint32_t p = src[horizontal.taps[t].index];
        const float w = horizontal.taps[t].weight;
        acc[0] += w * static_cast<float>(p & 0xFF);
        acc[1] += w * static_cast<float>((p >> 8) & 0xFF);
        acc[2] += w * static_cast<float>((p >> 16) & 0xFF);
        acc[3] += w * static_cast<float>(p >> 24);
      }
      std::copy(acc, acc + 4, out.begin() + static_cast<std::ptrdiff_t>(x * 4));
    }
    rows.emplace_back(y, std::move(out));
    // The reference stays valid while further rows are appended, since a deque does not move its
    // elements on emplace_back; it ends when the row is popped from the front.
    return rows.back().second;
  };

  Bitmap* dst = &destination;
  for (size_t row = 0; row < static_cast<size_t>(dy1 - dy0); ++row) {
    const int32_t f = vertical.first[row], n = vertical.count[row];
    // The first tap has the smallest index, so rows above it are finished with and can be dropped.
    const int32_t lowest = vertical.taps[f].index;
    while (!rows.empty() && rows.front().first < lowest) rows.pop_front();
    std::vector<float> acc(outWidth * 4, 0.0f);
    for (int32_t t = f; t < f + n; ++t) {
      const std::vector<float>& line = filteredRow(vertical.taps[t].index);
      const float w = vertical.taps[t].weight;
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += w * line[i];
    }
    uint32_t* out = dst->Row(static_cast<int32_t>(dy0 + static_cast<int64_t>(row))) + dx0;
    for (size_t x = 0; x < outWidth; ++x) {
      const float* c = &acc[x * 4];
      const float a = std::clamp(c[3], 0.0f, 255.0f);
      // Each colour is held to the alpha, because float error could otherwise lift it slightly
      // above and break the premultiplied form.
      auto channel = [a](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, a))); };
      const uint32_t alpha = static_cast<uint32_t>(std::lround(a));
      const uint32_t sp = (alpha << 24) | (channel(c[2]) << 16) | (channel(c[1]) << 8) | channel(c[0]);
      // Over an opaque result or an empty destination, blending would give the source itself, so
      // it is stored directly. An alpha of 0 over existing pixels changes nothing.
      if (alpha == 255 || out[x] == 0) {
        out[x] = sp;
      } else if (alpha != 0) {
        const uint32_t inv = 255 - alpha, dp = out[x];
        auto blend = [inv](uint32_t s, uint32_t d) {
          // Scales the destination by inv / 255, rounded to nearest: s = 64, d = 200, inv = 127
          // gives t = 25528, a scaled value of 100 and a result of 164.
          const uint32_t t = d * inv + 128;
          return std::min<uint32_t>(255, s + ((t + (t >> 8)) >> 8));
        };
        out[x] = (blend(sp >> 24, dp >> 24) << 24) | (blend((sp >> 16) & 0xFF, (dp >> 16) & 0xFF) << 16) |
                 (blend((sp >> 8) & 0xFF, (dp >> 8) & 0xFF) << 8) | blend(sp & 0xFF, dp & 0xFF);
      }
    }
  }
}

std::shared_ptr<Bitmap> ScaleBitmap(const Bitmap& source, int32_t width, int32_t height) {
  // A width or height that Create refuses throws here, before any filtering.
  std::shared_ptr<Bitmap> out = Bitmap::Create(width, height, source.GetColorType());
  DrawScaled(source, Rectangle{0, 0, source.Width(), source.Height()}, *out, Rectangle{0, 0, width, height});
  return out;
}

}  // namespace nelto::gfx
