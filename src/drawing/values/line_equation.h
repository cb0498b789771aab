// Lines in slope/intercept form and line segments along them, used to place
// line-end decorations. A line is vertical when its two defining points lie
// within 0.001 horizontally; its intercept then holds the line's x.
#pragma once

#include <memory>

#include "foundation/geometry.h"

namespace nelto::imaging {

class LineEquation {
 public:
  float slope = 0;
  float intercept = 0;
  bool vertical = false;

  LineEquation() = default;
  LineEquation(PointF p1, PointF p2);
  virtual ~LineEquation() = default;

  // For a vertical line: the line's x.
  float GetY(float x) const;
  // Whether the point lies on the side of larger y (larger x for a vertical line).
  bool IsOnPositiveSide(PointF point) const;
  // Tolerance 0.001 in x for a vertical line, 0.01 in y otherwise.
  bool Contains(PointF point) const;
  // The perpendicular through point (crossing this line at abscissa point.x);
  // null when mustContain and the point is not on this line.
  std::unique_ptr<LineEquation> Perpendicular(PointF point, bool mustContain) const;
  // The point at a distance from point along the line; false, with result
  // untouched, when mustContain and the point is not on the line.
  bool PointAtDistance(PointF point, float distance, PointF& result, bool mustContain) const;
};

class LineSegmentEquation : public LineEquation {
 public:
  float length = 0;
  PointF start;
  PointF end;

  LineSegmentEquation(PointF start, PointF end);

  // (0, 0) for a distance outside [0, length]; walks from start towards end.
  PointF PointAt(float distance) const;
};

}  // namespace nelto::imaging
