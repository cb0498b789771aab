// Geometry on the node tree: elliptical arcs and their conversion to cubic
// Bézier points, the point list that carries converted curves, the exact
// bounds of one cubic, and the transform test of clip-and-transform nodes.
// Angles are degrees in fields and radians inside the arc formulas.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/collections/typed_list.h"
#include "foundation/geometry.h"
#include "drawing/nodes/curve_point_list.h"

namespace nelto::imaging {

class BezierSegment;
class IClipTransformNode;

// An elliptical arc on the ellipse inscribed in (location, size), as the GDI
// drawing records and the oval line ends describe it.
class ArcGeometry {
 public:
  ArcGeometry() = default;
  ArcGeometry(PointF location, SizeF size, double startDegrees, double sweepDegrees)
      : startAngle(startDegrees), sweepAngle(sweepDegrees), location(location), size(size) {}

  double startAngle = 0;
  // Positive and negative sweeps are both valid.
  double sweepAngle = 0;
  PointF location;
  SizeF size;

  PointF GetCenter() const;
  // The point of the ellipse in the direction of angle (radians) from the centre.
  PointF PointAt(double angleRadians) const;
  // Pieces of at most 90 degrees for a full turn or more, 45 otherwise; a sweep
  // beyond one full turn is cut to one turn. A flat rectangle gives one straight
  // "curve" across it.
  BezierPointList ToBezierPoints() const;

 private:
  void AppendPiece(BezierPointList& list, double startDegrees, double extentDegrees) const;
};

class ArcFactory {
 public:
  ArcFactory() = delete;
  // The arc of the ellipse in bounds from the radial through p1 to the radial
  // through p2: direction 0 sweeps with increasing angle, 1 with decreasing
  // angle, 2 the shorter way; equal radials give a full turn.
  static ArcGeometry FromRadials(int32_t direction, const RectangleF& bounds, PointF p1, PointF p2);
};

// The exact bounding rectangle of one cubic: its end points and the points
// where its derivative is zero.
class CubicBezierBounds {
 public:
  RectangleF Bounds(const BezierSegment* segment);

 private:
  void AddRoots(double p0, double p1, double p2, double p3);
  std::array<double, 4> parameters_{};
  int32_t count_ = 0;
};

class NodeTransform {
 public:
  NodeTransform() = delete;
  // True when the node has a transform that is not the identity.
  static bool HasNonIdentityTransform(const IClipTransformNode& node);
};

}  // namespace nelto::imaging
