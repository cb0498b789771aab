/*
 * Builds shaders through factories that pick the kind and fill the fields once; the class has no
 * setters, so callers only read the result. The gradient factory first reduces input that gives no
 * usable direction to a single colour, and only then pins the stops, so a LinearGradient holds as
 * many positions as colours.
 */
#include "gfx/canvas/shader.h"

#include <algorithm>
#include <cmath>

namespace nelto::gfx {

std::shared_ptr<Shader> Shader::MakeBitmap(std::shared_ptr<const Bitmap> bitmap, TileMode tileX, TileMode tileY,
                                           const DrMatrix* localMatrix, FilterQuality quality) {
  if (!bitmap) return nullptr;
  std::shared_ptr<Shader> s(new Shader());
  s->kind_ = Kind::Bitmap;
  s->bitmap_ = std::move(bitmap);
  s->tileX_ = tileX;
  s->tileY_ = tileY;
  s->quality_ = quality;
  if (localMatrix) s->localMatrix_ = *localMatrix;
  return s;
}

std::vector<float> Shader::PinStopPositions(std::span<const float> positions, size_t count) {
  std::vector<float> out(count);
  // Any count mismatch, not just an empty list, means even spacing: five stops give 0, 0.25, 0.5,
  // 0.75, 1. A lone stop gets 0 rather than 0 / 0.
  if (positions.size() != count) {
    for (size_t i = 0; i < count; ++i) out[i] = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    return out;
  }
  float previous = 0;
  for (size_t i = 0; i < count; ++i) {
    float p = positions[i];
    // std::clamp would let a NaN through, so it is replaced first. Positions 0.5, 0.2, NaN, 2 come
    // out as 0.5, 0.5, 0.5, 1.
    if (std::isnan(p)) p = previous;
    p = std::clamp(p, previous, 1.0f);
    out[i] = previous = p;
  }
  return out;
}

std::shared_ptr<Shader> Shader::MakeLinearGradient(PointF start, PointF end, std::span<const uint32_t> colors,
                                                   std::span<const float> positions, TileMode mode,
                                                   const DrMatrix* localMatrix) {
  if (colors.empty()) return nullptr;
  std::shared_ptr<Shader> s(new Shader());
  if (localMatrix) s->localMatrix_ = *localMatrix;
  const bool finite = std::isfinite(start.x) && std::isfinite(start.y) && std::isfinite(end.x) && std::isfinite(end.y);
  if (colors.size() == 1 || !finite || start == end) {
    uint32_t color = colors.back();
    if (colors.size() > 1 && mode != TileMode::Clamp) {
      // A degenerate repeating gradient shows its average colour.
      double sum[4] = {};
      for (uint32_t c : colors) {
        for (int k = 0; k < 4; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
      }
      color = 0;
      for (int k = 0; k < 4; ++k) {
        // Channels are averaged separately and rounded: 255 and 0 give 127.5, stored as 128. A
        // mean never exceeds 255, so no channel spills into the next.
        color |= static_cast<uint32_t>(std::lround(sum[k] / static_cast<double>(colors.size()))) << (8 * k);
      }
    }
    s->kind_ = Kind::Color;
    s->colors_ = {color};
    s->positions_ = {0};
    return s;
  }
  s->kind_ = Kind::LinearGradient;
  s->start_ = start;
  s->end_ = end;
  s->tileX_ = s->tileY_ = mode;
  s->colors_.assign(colors.begin(), colors.end());
  s->positions_ = PinStopPositions(positions, colors.size());
  return s;
}

}  // namespace nelto::gfx
