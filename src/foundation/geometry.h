// Plain geometric values shared by the OCR results, the drawing code and the
// value bindings.
//
// The integer values never fail and never trap: every sum and difference wraps
// around in 32 bits (hosts rely on e.g. Right of (INT32_MAX, 0, 1, 0) being
// INT32_MIN). The float values use plain 32-bit IEEE arithmetic, so overflow
// gives an infinity and invalid operations NaN; comparisons with NaN are false.
#pragma once

#include <cstdint>
#include <span>

namespace nelto {

// Two's-complement wrap-around, done in unsigned arithmetic so that overflow is
// defined behaviour.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Float to int32 conversions. Ceiling and Round work on the float widened
// exactly to double; Round sends halves to the even integer. A result outside
// the int32 range, an infinity or a NaN gives INT32_MIN, the value the x86
// conversion instruction produces, instead of an undefined cast.
int32_t TruncateToInt32(float value);
int32_t CeilingToInt32(float value);
int32_t RoundToInt32(float value);

// The nearest float, ties to even (16777217 gives 16777216).
inline float ToSingle(int32_t value) { return static_cast<float>(value); }

// IEEE 754-2019 maximum and minimum: a NaN operand gives NaN, and +0 is taken
// as larger than -0.
float MaximumOf(float a, float b);
float MinimumOf(float a, float b);

struct Size;

struct Point {
  int32_t x = 0, y = 0;
  bool IsEmpty() const { return x == 0 && y == 0; }
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0, height = 0;
  bool IsEmpty() const { return width == 0 && height == 0; }
  friend bool operator==(const Size&, const Size&) = default;
};

inline Point operator+(Point p, Size s) { return {WrapAdd(p.x, s.width), WrapAdd(p.y, s.height)}; }
inline Point operator-(Point p, Size s) { return {WrapSub(p.x, s.width), WrapSub(p.y, s.height)}; }
inline Size operator+(Size a, Size b) { return {WrapAdd(a.width, b.width), WrapAdd(a.height, b.height)}; }
inline Size operator-(Size a, Size b) { return {WrapSub(a.width, b.width), WrapSub(a.height, b.height)}; }

// Equality of the float values is IEEE equality: -0 equals +0 and a NaN equals
// nothing, itself included.
struct PointF {
  float x = 0, y = 0;
  bool IsEmpty() const { return x == 0.0f && y == 0.0f; }
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
  float width = 0, height = 0;
  bool IsEmpty() const { return width == 0.0f && height == 0.0f; }
  friend bool operator==(const SizeF&, const SizeF&) = default;
};

inline PointF operator+(PointF p, SizeF s) { return {p.x + s.width, p.y + s.height}; }
inline PointF operator-(PointF p, SizeF s) { return {p.x - s.width, p.y - s.height}; }
inline SizeF operator+(SizeF a, SizeF b) { return {a.width + b.width, a.height + b.height}; }
inline SizeF operator-(SizeF a, SizeF b) { return {a.width - b.width, a.height - b.height}; }

inline PointF ToPointF(Point p) { return {ToSingle(p.x), ToSingle(p.y)}; }
inline SizeF ToSizeF(Size s) { return {ToSingle(s.width), ToSingle(s.height)}; }
Point TruncateToPoint(PointF p);
Point CeilingToPoint(PointF p);
Point RoundToPoint(PointF p);
Size TruncateToSize(SizeF s);
Size CeilingToSize(SizeF s);
Size RoundToSize(SizeF s);

struct RectangleF;

// Left and top edges belong to the rectangle, right and bottom edges do not.
// No invariant holds between the fields; the empty rectangle is all zero.
struct Rectangle {
  int32_t x = 0, y = 0, width = 0, height = 0;

  static Rectangle FromLTRB(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left, top, WrapSub(right, left), WrapSub(bottom, top)};
  }
  // Field by field rounding of a float rectangle (see the conversions above).
  static Rectangle Truncate(const RectangleF& r);
  static Rectangle Ceiling(const RectangleF& r);
  static Rectangle Round(const RectangleF& r);
  // The overlap, or the empty rectangle when there is none; rectangles that
  // touch give a zero-width or zero-height rectangle at the shared edge.
  static Rectangle Intersect(const Rectangle& a, const Rectangle& b);
  // The smallest rectangle holding both; empty operands get no special care.
  static Rectangle Union(const Rectangle& a, const Rectangle& b);

  int32_t Right() const { return WrapAdd(x, width); }
  int32_t Bottom() const { return WrapAdd(y, height); }
  bool IsEmpty() const { return x == 0 && y == 0 && width == 0 && height == 0; }
  Point Location() const { return {x, y}; }
  Size GetSize() const { return {width, height}; }

  bool Contains(int32_t px, int32_t py) const { return x <= px && px < Right() && y <= py && py < Bottom(); }
  // Shared edges count as inside, so a rectangle contains itself.
  bool Contains(const Rectangle& o) const {
    return x <= o.x && o.Right() <= Right() && y <= o.y && o.Bottom() <= Bottom();
  }
  // The edges compare strictly, so rectangles that only touch do not intersect.
  bool IntersectsWith(const Rectangle& o) const {
    return o.x < Right() && x < o.Right() && o.y < Bottom() && y < o.Bottom();
  }
  // (x - dx, y - dy, width + 2 dx, height + 2 dy); negative amounts shrink.
  Rectangle Inflated(int32_t dx, int32_t dy) const {
    return {WrapSub(x, dx), WrapSub(y, dy), WrapAdd(WrapAdd(width, dx), dx), WrapAdd(WrapAdd(height, dy), dy)};
  }

  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

// The float twin of Rectangle. Emptiness differs: a non-positive width or
// height makes a float rectangle empty.
struct RectangleF {
  float x = 0, y = 0, width = 0, height = 0;

  static RectangleF FromLTRB(float left, float top, float right, float bottom) {
    return {left, top, right - left, bottom - top};
  }
  static RectangleF From(const Rectangle& r) {
    return {ToSingle(r.x), ToSingle(r.y), ToSingle(r.width), ToSingle(r.height)};
  }
  // The overlap, or (0, 0, 0, 0) when there is none or a NaN takes part.
  static RectangleF Intersect(const RectangleF& a, const RectangleF& b);
  // The smallest rectangle holding both; a NaN carries into the fields it touches.
  static RectangleF Union(const RectangleF& a, const RectangleF& b);
  // The box of the points, grown from the first; a coordinate that compares
  // with nothing (NaN) is passed over. Empty input gives (0, 0, 0, 0).
  static RectangleF BoundingBox(std::span<const PointF> points);

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
  PointF Location() const { return {x, y}; }
  SizeF GetSize() const { return {width, height}; }

  bool Contains(float px, float py) const { return x <= px && px < Right() && y <= py && py < Bottom(); }
  bool Contains(const RectangleF& o) const {
    return x <= o.x && o.Right() <= Right() && y <= o.y && o.Bottom() <= Bottom();
  }
  bool IntersectsWith(const RectangleF& o) const {
    return o.x < Right() && x < o.Right() && o.y < Bottom() && y < o.Bottom();
  }
  RectangleF Inflated(float dx, float dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }

  friend bool operator==(const RectangleF&, const RectangleF&) = default;
};

}  // namespace nelto
