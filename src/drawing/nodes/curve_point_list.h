// The point list that carries curves converted to cubic Bézier points, as arcs
// and segments hand them over.
#pragma once

#include <cstdint>

#include "foundation/collections/typed_list.h"
#include "foundation/geometry.h"

namespace nelto::imaging {

class CurvePointList {
 public:
  CurvePointList(const CurvePointList&) = default;
  CurvePointList& operator=(const CurvePointList&) = default;
  virtual ~CurvePointList() = default;

  PointFList points;

  virtual int32_t PointsPerCurve() const = 0;
  int32_t CurveCount() const { return points.count / PointsPerCurve(); }

 protected:
  // Room for n curves of pointsPerCurve points each (a negative n counts as none).
  CurvePointList(int32_t pointsPerCurve, int32_t curves);
};

// Four points per cubic (start, two control points, end); curves do not share
// their end points.
class BezierPointList final : public CurvePointList {
 public:
  static constexpr int32_t kPointsPerCurve = 4;
  explicit BezierPointList(int32_t curves) : CurvePointList(kPointsPerCurve, curves) {}
  int32_t PointsPerCurve() const override { return kPointsPerCurve; }
};

}  // namespace nelto::imaging
