/*
 * Builds a stroking paint in layers: the brush supplies colour or shader, CreatePaint sets the
 * stroke's geometry over it, and PenStyle adds cap and dash last. PenStyle works out the dash
 * intervals when constructed, and Apply merely copies them into a paint.
 */
#include "render/pen_paint_factory.h"

#include <algorithm>
#include <cmath>

#include "foundation/exception.h"
#include "render/brush_paint_factory.h"

namespace nelto::render {

using imaging::DashedLineCapType;
using imaging::LineCapType;
using imaging::LineJoinType;

gfx::StrokeCap PenStyle::LineCap(int32_t lineCapType) {
  switch (lineCapType) {
    case LineCapType::Square:
    case LineCapType::SquareAnchor: return gfx::StrokeCap::Square;
    case LineCapType::Round:
    case LineCapType::RoundAnchor: return gfx::StrokeCap::Round;
    default: return gfx::StrokeCap::Butt;
  }
}

gfx::StrokeCap PenStyle::DashCap(int32_t dashedLineCapType) {
  return dashedLineCapType == DashedLineCapType::Round ? gfx::StrokeCap::Round : gfx::StrokeCap::Butt;
}

// Keeps a reference to the pen, which Apply reads again for the caps, so the pen must outlive this
// object.
PenStyle::PenStyle(const imaging::DrPen& pen) : pen_(pen) {
  const std::vector<float> empty;
  const std::vector<float>& pattern = pen.dashPattern ? *pen.dashPattern : empty;
  if (pattern.size() <= 1) return;
  dashed_ = true;
  const bool capped = DashCap(pen.dashCap) != gfx::StrokeCap::Butt;
  const float f = std::max(1.0f, pen.width);
  intervals_.reserve(pattern.size());
  // Even entries are dashes, odd ones gaps. A round cap adds half the width at both ends of a
  // dash, which the one-unit shift makes up for: {3, 1} at width 2 becomes {4, 4}, and the caps
  // bring it back to a visible 6 and 2.
  for (size_t i = 0; i < pattern.size(); ++i) {
    float v = pattern[i];
    if (i % 2 == 1) {
      if (capped) v += 1;
    } else {
      if (capped) v -= 1;
      if (v == 0) v = 0.01f;
    }
    intervals_.push_back(v * f);
  }
  phase_ = pen.dashOffset * f;
}

void PenStyle::Apply(gfx::Paint& paint) const {
  paint.cap = dashed_ ? DashCap(pen_.dashCap) : LineCap(pen_.startCap);
  // The graphics layer refuses patterns it cannot draw (odd counts, negative
  // or non-finite entries, a zero sum), which then stroke solid.
  paint.pathEffect = dashed_ ? gfx::DashPathEffect::Make(intervals_, phase_) : nullptr;
}

gfx::Paint PenPaintFactory::CreatePaint(const imaging::DrPen* pen, float scale, RenderBudget* budget) {
  if (pen == nullptr) throw ArgumentException("Pen cannot be null");
  float width = pen->width * scale;
  // Below one unit the stroke is a hairline one device pixel wide; a width
  // that is not a number draws as one too.
  if (!(width >= 1)) width = 0;
  gfx::Paint paint;
  std::unique_ptr<BrushPaint> brushPaint;
  if (pen->brush && pen->brush->kind >= 0 && pen->brush->kind <= 4)
    brushPaint = BrushPaintFactory::GetPaint(pen->brush.get(), budget);
  if (brushPaint) paint = brushPaint->GetPaint();
  // The brush's paint replaces the whole object, so the stroke settings have to follow it.
  paint.style = gfx::Paint::Style::Stroke;
  paint.strokeWidth = width;
  switch (pen->lineJoin) {
    case LineJoinType::Miter: paint.join = gfx::StrokeJoin::Miter; break;
    case LineJoinType::Bevel: paint.join = gfx::StrokeJoin::Bevel; break;
    default: paint.join = gfx::StrokeJoin::Round; break;
  }
  paint.miterLimit = pen->miterLimit;
  PenStyle(*pen).Apply(paint);
  return paint;
}

}  // namespace nelto::render
