// Shaders: colour that varies across a draw, set on a paint. A bitmap shader
// tiles a bitmap per axis; a linear gradient spreads colour stops between two
// points. Both carry a local matrix that maps shader space into the space the
// draw is given in.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/dr_matrix.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/paint.h"

namespace nelto::gfx {

enum class TileMode : uint8_t { Clamp, Repeat, Mirror };

class Shader {
 public:
  enum class Kind : uint8_t { Bitmap, LinearGradient, Color };

  // Null for a null bitmap. The local matrix may be null (the identity).
  static std::shared_ptr<Shader> MakeBitmap(std::shared_ptr<const Bitmap> bitmap, TileMode tileX, TileMode tileY,
                                            const DrMatrix* localMatrix, FilterQuality quality = FilterQuality::Low);
  // Colours are straight ARGB. positions may be empty (evenly spaced) or hold
  // one entry per colour; they are pinned so that each lies in [previous, 1]
  // (the first in [0, 1], a NaN taking the previous value). No colour gives
  // null, one colour a plain colour; so does a gradient of coincident points
  // (the last colour for clamp, the average of the stops otherwise).
  static std::shared_ptr<Shader> MakeLinearGradient(PointF start, PointF end, std::span<const uint32_t> colors,
                                                    std::span<const float> positions, TileMode mode,
                                                    const DrMatrix* localMatrix);
  // The pinning rule above, alone.
  static std::vector<float> PinStopPositions(std::span<const float> positions, size_t count);

  Kind kind() const { return kind_; }
  const DrMatrix& LocalMatrix() const { return localMatrix_; }
  // Bitmap shaders.
  const std::shared_ptr<const Bitmap>& GetBitmap() const { return bitmap_; }
  TileMode TileX() const { return tileX_; }
  TileMode TileY() const { return tileY_; }
  FilterQuality Quality() const { return quality_; }
  // Gradients; Color shaders keep their colour as the one stop.
  PointF Start() const { return start_; }
  PointF End() const { return end_; }
  const std::vector<uint32_t>& Colors() const { return colors_; }
  const std::vector<float>& Positions() const { return positions_; }

 private:
  Shader() = default;
  Kind kind_ = Kind::Color;
  DrMatrix localMatrix_;
  std::shared_ptr<const Bitmap> bitmap_;
  TileMode tileX_ = TileMode::Clamp, tileY_ = TileMode::Clamp;
  FilterQuality quality_ = FilterQuality::Low;
  PointF start_, end_;
  std::vector<uint32_t> colors_;
  std::vector<float> positions_;
};

}  // namespace nelto::gfx
