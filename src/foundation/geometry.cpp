#include "foundation/geometry.h"

#include <cmath>
#include <limits>

namespace nelto {

namespace {

// An integral double inside [INT32_MIN, INT32_MAX] converts exactly; anything
// else (NaN included, as every comparison with it is false) is INT32_MIN.
int32_t IntegralToInt32(double integral) {
  if (integral >= -2147483648.0 && integral < 2147483648.0) return static_cast<int32_t>(integral);
  return std::numeric_limits<int32_t>::min();
}

// Halves to even without depending on the floating-point environment's
// rounding mode, which a host may have changed.
double RoundHalfToEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;  // exact for every value widened from a float
  if (fraction > 0.5) return below + 1.0;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace

int32_t TruncateToInt32(float value) { return IntegralToInt32(std::trunc(static_cast<double>(value))); }
int32_t CeilingToInt32(float value) { return IntegralToInt32(std::ceil(static_cast<double>(value))); }
int32_t RoundToInt32(float value) {
  if (!std::isfinite(value)) return std::numeric_limits<int32_t>::min();
  return IntegralToInt32(RoundHalfToEven(static_cast<double>(value)));
}

float MaximumOf(float a, float b) {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  if (a == b) return std::signbit(a) ? b : a;  // of two zeros, -0 only when both are
  return a > b ? a : b;
}

float MinimumOf(float a, float b) {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  if (a == b) return std::signbit(a) ? a : b;  // of two zeros, +0 only when both are
  return a < b ? a : b;
}

Point TruncateToPoint(PointF p) { return {TruncateToInt32(p.x), TruncateToInt32(p.y)}; }
Point CeilingToPoint(PointF p) { return {CeilingToInt32(p.x), CeilingToInt32(p.y)}; }
Point RoundToPoint(PointF p) { return {RoundToInt32(p.x), RoundToInt32(p.y)}; }
Size TruncateToSize(SizeF s) { return {TruncateToInt32(s.width), TruncateToInt32(s.height)}; }
Size CeilingToSize(SizeF s) { return {CeilingToInt32(s.width), CeilingToInt32(s.height)}; }
Size RoundToSize(SizeF s) { return {RoundToInt32(s.width), RoundToInt32(s.height)}; }

Rectangle Rectangle::Truncate(const RectangleF& r) {
  return {TruncateToInt32(r.x), TruncateToInt32(r.y), TruncateToInt32(r.width), TruncateToInt32(r.height)};
}

Rectangle Rectangle::Ceiling(const RectangleF& r) {
  return {CeilingToInt32(r.x), CeilingToInt32(r.y), CeilingToInt32(r.width), CeilingToInt32(r.height)};
}

Rectangle Rectangle::Round(const RectangleF& r) {
  return {RoundToInt32(r.x), RoundToInt32(r.y), RoundToInt32(r.width), RoundToInt32(r.height)};
}

Rectangle Rectangle::Intersect(const Rectangle& a, const Rectangle& b) {
  const int32_t left = a.x > b.x ? a.x : b.x;
  const int32_t right = a.Right() < b.Right() ? a.Right() : b.Right();
  const int32_t top = a.y > b.y ? a.y : b.y;
  const int32_t bottom = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
  if (right < left || bottom < top) return {};
  return FromLTRB(left, top, right, bottom);
}

Rectangle Rectangle::Union(const Rectangle& a, const Rectangle& b) {
  const int32_t left = a.x < b.x ? a.x : b.x;
  const int32_t top = a.y < b.y ? a.y : b.y;
  const int32_t right = a.Right() > b.Right() ? a.Right() : b.Right();
  const int32_t bottom = a.Bottom() > b.Bottom() ? a.Bottom() : b.Bottom();
  return FromLTRB(left, top, right, bottom);
}

RectangleF RectangleF::Intersect(const RectangleF& a, const RectangleF& b) {
  const float left = MaximumOf(a.x, b.x);
  const float right = MinimumOf(a.Right(), b.Right());
  const float top = MaximumOf(a.y, b.y);
  const float bottom = MinimumOf(a.Bottom(), b.Bottom());
  // Written as "not at or beyond" so that a NaN edge also gives no overlap.
  if (!(right >= left) || !(bottom >= top)) return {};
  return FromLTRB(left, top, right, bottom);
}

RectangleF RectangleF::Union(const RectangleF& a, const RectangleF& b) {
  return FromLTRB(MinimumOf(a.x, b.x), MinimumOf(a.y, b.y), MaximumOf(a.Right(), b.Right()),
                  MaximumOf(a.Bottom(), b.Bottom()));
}

RectangleF RectangleF::BoundingBox(std::span<const PointF> points) {
  if (points.empty()) return {};
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (size_t i = 1; i < points.size(); ++i) {
    const PointF p = points[i];
    if (p.x > maxX) {
      maxX = p.x;
    } else if (p.x < minX) {
      minX = p.x;
    }
    if (p.y > maxY) {
      maxY = p.y;
    } else if (p.y < minY) {
      minY = p.y;
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace nelto
