// Measuring a path: its first contour's length, and the position and tangent
// at a distance along it.
#pragma once

#include <vector>

#include "gfx/path/path.h"

namespace nelto::gfx {

// Length, position and tangent along the first contour of a path (later
// contours are ignored), measured on its flattened form.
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
  std::vector<PointF> points_;
  std::vector<float> distances_;  // cumulative, one per point
  float length_ = 0;
  bool closed_ = false;
  size_t SegmentAt(float distance) const;
};

}  // namespace nelto::gfx
