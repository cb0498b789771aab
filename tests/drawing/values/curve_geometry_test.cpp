/*
 * Checks the point and curve helpers against values that can be worked out by hand. The cases
 * cover bounding boxes, rectangle corners, cubic Bézier evaluation, and the meeting point of a ray
 * and a segment. Missing input gives an empty rectangle, and a ray that misses gives NaN
 * coordinates.
 */
#include "drawing/values/curve_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nelto::imaging {
namespace {

TEST(CurveGeometryTest, BoundingRectangle) {
  EXPECT_EQ(CurveGeometry::BoundingRectangle(nullptr, nullptr), RectangleF{});
  const std::vector<PointF> none;
  EXPECT_EQ(CurveGeometry::BoundingRectangle(nullptr, &none), RectangleF{});
  const std::vector<PointF> points = {{5, 5}, {1, 8}, {9, 2}, {3, -4}};
  // The result is origin and size: x runs from 1 to 9 and y from -4 to 8, so the width is 8 and
  // the height 12.
  EXPECT_EQ(CurveGeometry::BoundingRectangle(nullptr, &points), (RectangleF{1, -4, 8, 12}));
  // The list wins over the array.
  PointFList list;
  list.Add({0, 0});
  list.Add({2, 3});
  EXPECT_EQ(CurveGeometry::BoundingRectangle(&list, &points), (RectangleF{0, 0, 2, 3}));
}

TEST(CurveGeometryTest, CornersAndDistance) {
  // Corners go from the origin along the top edge and then round, with the size already added: 1 +
  // 3 = 4 and 2 + 4 = 6.
  const auto corners = CurveGeometry::RectangleCorners({1, 2, 3, 4});
  EXPECT_EQ(corners[0], (PointF{1, 2}));
  EXPECT_EQ(corners[1], (PointF{4, 2}));
  EXPECT_EQ(corners[2], (PointF{4, 6}));
  EXPECT_EQ(corners[3], (PointF{1, 6}));
  EXPECT_EQ(CurveGeometry::Distance({0, 0}, {3, 4}), 5);
  EXPECT_EQ(CurveGeometry::Offset({1, 2}, {3, 4}), (PointF{4, 6}));
}

TEST(CurveGeometryTest, BezierPointLengthAndCurvature) {
  // Control points at the thirds of a straight line give x = 10t, so the length is 10 and the
  // curvature 0.
  const PointF p0{0, 0}, p1{10.0f / 3, 0}, p2{20.0f / 3, 0}, p3{10, 0};
  EXPECT_NEAR(CurveGeometry::BezierLength(p0, p1, p2, p3), 10, 1e-5);
  EXPECT_EQ(CurveGeometry::BezierPoint(p0, p1, p2, p3, 0), p0);
  EXPECT_EQ(CurveGeometry::BezierPoint(p0, p1, p2, p3, 1), p3);
  // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, so y = 3/8 * 2 + 3/8 * 2 = 1.5.
  const PointF mid = CurveGeometry::BezierPoint({0, 0}, {1, 2}, {3, 2}, {4, 0}, 0.5);
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 1.5f);
  EXPECT_NEAR(CurveGeometry::BezierCurvature(p0, p1, p2, p3, 0.5), 0, 1e-9);
  // The symmetric arch at its apex: x' = 4.5, y' = 0, y'' = -12, so 12 / 4.5^2.
  EXPECT_NEAR(CurveGeometry::BezierCurvature({0, 0}, {1, 2}, {3, 2}, {4, 0}, 0.5), 12 / (4.5 * 4.5), 1e-9);
}

TEST(CurveGeometryTest, RaySegmentIntersection) {
  // The first two points give the ray's origin and direction, the last two the segment's ends. A
  // miss has to be tested with isnan, since NaN compares unequal even to itself.
  const PointF hit = CurveGeometry::RaySegmentIntersection({0, 0}, {1, 0}, {5, -1}, {5, 1});
  EXPECT_EQ(hit, (PointF{5, 0}));  // beyond a2: the ray is not limited
  const PointF miss = CurveGeometry::RaySegmentIntersection({0, 0}, {1, 0}, {5, 1}, {5, 2});
  EXPECT_TRUE(std::isnan(miss.x) && std::isnan(miss.y));
  // The lines do cross at x = -5, but that is behind the ray's origin and so counts as a miss.
  const PointF behind = CurveGeometry::RaySegmentIntersection({0, 0}, {1, 0}, {-5, -1}, {-5, 1});
  EXPECT_TRUE(std::isnan(behind.x));
  // Both directions are (1, 1), so there is no single crossing point to compute.
  const PointF parallel = CurveGeometry::RaySegmentIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2});
  EXPECT_TRUE(std::isnan(parallel.x));
  // The segment's end point counts.
  EXPECT_EQ(CurveGeometry::RaySegmentIntersection({0, 0}, {1, 0}, {5, 0}, {5, 1}), (PointF{5, 0}));
}

}  // namespace
}  // namespace nelto::imaging
