// A brush to the paint object that fills with it, by the brush's kind.
#pragma once

#include <memory>

#include "drawing/values/dr_brush.h"
#include "render/brush_paint.h"

namespace nelto::render {

class RenderBudget;

class BrushPaintFactory {
 public:
  // A null brush fails with "Brush cannot be null".
  explicit BrushPaintFactory(imaging::DrBrush* brush, RenderBudget* budget = nullptr);
  // Made on the first request.
  BrushPaint& Paint();

  // A new paint object on every call, or null for no brush. A kind outside 0
  // to 4 fails with "Unknown brush type."; a brush whose class is not its
  // kind's with an invalid cast. A hatch pattern that cannot be made is the
  // fallback picture instead.
  static std::unique_ptr<BrushPaint> GetPaint(imaging::DrBrush* brush, RenderBudget* budget = nullptr);
  // The paint of a solid brush (kind 0) as a value, for a caller that fills
  // with it at once: most paths are filled with one, and a heap object per
  // fill would cost more than the fill's own bookkeeping. A brush whose class
  // is not a solid brush's fails with an invalid cast.
  static SolidBrushPaint GetSolidPaint(imaging::DrBrush& brush);

 private:
  imaging::DrBrush* brush_;
  RenderBudget* budget_;
  std::unique_ptr<BrushPaint> paint_;
};

}  // namespace nelto::render
