// A pen to the stroking paint that draws it: width, join, miter limit, cap
// and dash pattern, coloured or shaded by the pen's brush.
#pragma once

#include <memory>
#include <vector>

#include "drawing/values/dr_pen.h"
#include "gfx/canvas/paint.h"

namespace nelto::render {

class RenderBudget;

// The dash and cap of one pen, applied to one paint.
class PenStyle {
 public:
  // A pattern of two or more entries dashes: gaps grow and dashes shrink by
  // one unit when the dash cap is not flat (a dash of exactly 0 becomes 0.01,
  // so a round dot still shows), then all scale by the pen's own width (at
  // least 1), as does the dash offset. Fewer entries draw solid.
  explicit PenStyle(const imaging::DrPen& pen);
  // The start cap, or the dash cap when dashed; the dash as the path effect
  // (none when solid). The end cap is not used.
  void Apply(gfx::Paint& paint) const;

  bool Dashed() const { return dashed_; }
  const std::vector<float>& Intervals() const { return intervals_; }
  float Phase() const { return phase_; }

  // The stroke caps of the pen's line-cap and dash-cap codes; other codes are butt.
  static gfx::StrokeCap LineCap(int32_t lineCapType);
  static gfx::StrokeCap DashCap(int32_t dashedLineCapType);

 private:
  const imaging::DrPen& pen_;
  std::vector<float> intervals_;
  float phase_ = 0;
  bool dashed_ = false;
};

namespace PenPaintFactory {
// Width = pen width x scale, a hairline (0) below 1; joins by code (0 miter,
// 1 bevel, anything else round). A pen without brush strokes opaque black. A
// null pen fails with "Pen cannot be null".
gfx::Paint CreatePaint(const imaging::DrPen* pen, float scale, RenderBudget* budget = nullptr);
}  // namespace PenPaintFactory

}  // namespace nelto::render
