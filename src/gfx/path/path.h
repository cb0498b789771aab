// The library's own path: verbs with their points and a fill type. A contour
// begins with Move; Line, Quad and Cubic continue it from its last point and
// Close ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "gfx/path/rect.h"

namespace nelto::gfx {

class Path {
 public:
  // Points per verb: Move 1, Line 1, Quad 2, Cubic 3, Close 0.
  enum class Verb : uint8_t { Move, Line, Quad, Cubic, Close };
  enum class FillType : uint8_t { Winding, EvenOdd, InverseWinding, InverseEvenOdd };

  FillType fillType = FillType::Winding;

  void MoveTo(PointF p);
  // Drawing without a current contour first starts one: at the last Move
  // point after a Close, at (0, 0) in an empty path.
  void LineTo(PointF p);
  void QuadTo(PointF control, PointF end);
  void CubicTo(PointF control1, PointF control2, PointF end);
  void Close();
  // A closed clockwise contour (left, top), (right, top), (right, bottom), (left, bottom).
  void AddRect(const Rect& r);
  // Empty again, as a new path (winding), but keeping the storage: a path
  // rebuilt for every node of a drawing then allocates only when it grows.
  void Rewind();

  const std::vector<Verb>& Verbs() const { return verbs_; }
  const std::vector<PointF>& Points() const { return points_; }
  int32_t CountVerbs() const { return static_cast<int32_t>(verbs_.size()); }
  int32_t CountPoints() const { return static_cast<int32_t>(points_.size()); }
  bool IsEmpty() const { return verbs_.empty(); }

  // The box of every stored point (control points included); (0, 0, 0, 0)
  // for a path without points or with a point that is not finite.
  Rect ComputeBounds() const;

  friend bool operator==(const Path&, const Path&) = default;

 private:
  void EnsureContour();

  std::vector<Verb> verbs_;
  std::vector<PointF> points_;
  // Index of the current contour's Move point; -1 when no contour is open.
  int64_t openMove_ = -1;
  int64_t lastMove_ = -1;
};

}  // namespace nelto::gfx
