/*
 * Computes hash codes and text for points, sizes and rectangles. Each hash turns the fields into
 * 32-bit lanes, in declaration order of the call, and passes them to CombineHash. Each text is
 * built from Number, whose overloads format a field by its type under the current number format.
 */
#include "capi/values/geometry_binding.h"

#include "foundation/globalization/number_format.h"
#include "capi/values/value_hash.h"

namespace nelto::capi::values {

namespace {

// The conversion keeps the bits of a negative number, so -1 becomes 0xFFFFFFFF.
uint32_t Lane(int32_t value) { return static_cast<uint32_t>(value); }

// The shared pointer from CurrentShared lives until the full expression ends, so the format behind
// the reference stays alive while the number is formatted.
std::string Number(int32_t value) { return FormatInteger(value, *NumberFormatInfo::CurrentShared()); }
std::string Number(float value) { return FormatSingle(value, *NumberFormatInfo::CurrentShared()); }

// Overload resolution picks Number by the type of R's fields, so one template serves integer and
// float rectangles.
template <class R>
std::string RectangleText(const R& r) {
  return "{X=" + Number(r.x) + ",Y=" + Number(r.y) + ",Width=" + Number(r.width) + ",Height=" + Number(r.height) +
         "}";
}

}  // namespace

int32_t HashOf(const Point& p) { return CombineHash({Lane(p.x), Lane(p.y)}); }
// FloatLane is used and not the raw bits, because 0.0 and -0.0 compare equal but differ in their
// sign bit.
int32_t HashOf(const PointF& p) { return CombineHash({FloatLane(p.x), FloatLane(p.y)}); }
int32_t HashOf(const Size& s) { return CombineHash({Lane(s.width), Lane(s.height)}); }
int32_t HashOf(const SizeF& s) { return CombineHash({FloatLane(s.width), FloatLane(s.height)}); }
int32_t HashOf(const Rectangle& r) { return CombineHash({Lane(r.x), Lane(r.y), Lane(r.width), Lane(r.height)}); }
int32_t HashOf(const RectangleF& r) {
  return CombineHash({FloatLane(r.x), FloatLane(r.y), FloatLane(r.width), FloatLane(r.height)});
}

std::string TextOf(const Point& p) { return "{X=" + Number(p.x) + ",Y=" + Number(p.y) + "}"; }
std::string TextOf(const PointF& p) { return "{X=" + Number(p.x) + ", Y=" + Number(p.y) + "}"; }
std::string TextOf(const Size& s) { return "{Width=" + Number(s.width) + ", Height=" + Number(s.height) + "}"; }
std::string TextOf(const SizeF& s) { return "{Width=" + Number(s.width) + ", Height=" + Number(s.height) + "}"; }
std::string TextOf(const Rectangle& r) { return RectangleText(r); }
std::string TextOf(const RectangleF& r) { return RectangleText(r); }

}  // namespace nelto::capi::values
