// Measuring a path: its first contour's length, and the position and tangent
// at a distance along it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/path/path.h"

namespace nelto::gfx {

// Length, position and tangent along the first contour of a path (later
// contours are ignored). Lengths and positions are measured on the flattened
// form; tangents on a curve are the curve's own, not the chord's, so that
// samples along a curve each point their own way.
class PathMeasure {
 public:
  explicit PathMeasure(const Path& path, bool forceClosed = false, float resScale = 1);
  float Length() const { return length_; }
  bool IsClosed() const { return closed_; }
  // Distance clamped into [0, Length]; false for a contour without length.
  bool GetPosTan(float distance, PointF* position, PointF* tangent) const;
  // Appends the stretch between the two distances (clamped) to dst; starts a
  // new contour with a Move when startWithMove. False when it is empty.
  bool GetSegment(float startD, float stopD, Path& dst, bool startWithMove) const;
  // True when the box of some piece of the stretch between the distances
  // meets the rectangle (a cheap test for leaving out what cannot show).
  bool StretchMeets(float startD, float stopD, const Rect& rect) const;

 private:
  // Where the chord ending at a point came from: a curve (its index in
  // curves_, as a cubic) between two parameters, or a straight line (-1).
  struct Piece {
    int32_t curve = -1;
    float t0 = 0, t1 = 0;
  };
  std::vector<PointF> points_;
  std::vector<float> distances_;  // cumulative, one per point
  std::vector<Piece> pieces_;     // one per point
  std::vector<std::array<PointF, 4>> curves_;
  float length_ = 0;
  bool closed_ = false;
  size_t SegmentAt(float distance) const;
};

}  // namespace nelto::gfx
