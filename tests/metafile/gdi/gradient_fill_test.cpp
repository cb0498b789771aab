// Gradient meshes as nodes: the colour a rectangle's gradient puts at its
// corners and edges, computed by hand from the brush's left-to-right rule and
// the path's transform; triangles; and meshes whose counts or indexes do not
// fit their record.
#include "metafile/gdi/gradient_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"
#include "foundation/exception.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;
using imaging::PathNode;
using nelto::testing::LeBytes;

const DrColor kRed(static_cast<int32_t>(0xFFFF0000)), kBlue(static_cast<int32_t>(0xFF0000FF)),
    kGreen(static_cast<int32_t>(0xFF00FF00));

// The colour a linear gradient brush gives at a drawn point: the point taken
// back through the path's transform, then blended left to right across the
// brush's rectangle.
uint32_t ColorAt(const PathNode& path, PointF drawn) {
  const auto& brush = dynamic_cast<const imaging::DrLinearGradientBrush&>(*path.brush);
  const PointF p = path.transform->CreateInverse().TransformPoint(drawn);
  const float t = std::clamp((p.x - brush.rectangle.x) / brush.rectangle.width, 0.0f, 1.0f);
  const auto start = static_cast<uint32_t>(brush.StartColor().Argb());
  const auto end = static_cast<uint32_t>(brush.EndColor().Argb());
  const auto mix = [&](int shift) {
    const float channel = static_cast<float>((start >> shift) & 0xFF) * (1 - t) + static_cast<float>((end >> shift) & 0xFF) * t;
    return static_cast<uint32_t>(std::lround(channel)) << shift;
  };
  return 0xFF000000u | mix(16) | mix(8) | mix(0);
}

std::shared_ptr<PathNode> OnlyPath(const std::shared_ptr<imaging::GroupNode>& group) {
  EXPECT_EQ(group->ChildCount(), 1);
  return std::dynamic_pointer_cast<PathNode>(group->Children()[0]);
}

TEST(GradientFill, RectangleCornersAndEdges) {
  const PointF points[] = {{0, 0}, {100, 50}};
  const DrColor colors[] = {kRed, kBlue};
  const struct {
    int32_t mode;
    PointF drawn;
    uint32_t color;
  } cases[] = {
      // Horizontal: red at the left edge, blue at the right, halfway between in the middle.
      {0, {0, 25}, 0xFFFF0000}, {0, {100, 0}, 0xFF0000FF}, {0, {50, 50}, 0xFF800080},
      // Vertical: red along the top, blue along the bottom, whatever x.
      {1, {0, 0}, 0xFFFF0000}, {1, {100, 0}, 0xFFFF0000}, {1, {30, 50}, 0xFF0000FF}, {1, {70, 25}, 0xFF800080},
  };
  for (const auto& c : cases) {
    auto fill = GradientFill::ForMode(c.mode);
    auto& rectangles = dynamic_cast<RectangleGradientFill&>(*fill);
    rectangles.upperLeft = {0};
    rectangles.lowerRight = {1};
    const auto path = OnlyPath(fill->BuildNodes(points, colors));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->pen, nullptr);
    // The transform maps the rectangle onto itself (turned, for a vertical fill).
    const RectangleF mapped = path->transform->TransformRectangle({0, 0, 100, 50});
    EXPECT_NEAR(mapped.x, 0, 1e-3);
    EXPECT_NEAR(mapped.y, 0, 1e-3);
    EXPECT_NEAR(mapped.width, 100, 1e-3);
    EXPECT_NEAR(mapped.height, 50, 1e-3);
    EXPECT_EQ(ColorAt(*path, c.drawn), c.color) << "mode " << c.mode << " at " << c.drawn.x << ", " << c.drawn.y;
  }
}

TEST(GradientFill, TrianglesTakeTheirVertexColours) {
  const PointF points[] = {{0, 0}, {10, 0}, {0, 10}, {5, 0}, {20, 0}};
  const DrColor colors[] = {kRed, kGreen, kBlue, kRed, kGreen};
  TriangleGradientFill fill;
  fill.first = {0, 0};
  fill.second = {1, 3};
  fill.third = {2, 4};  // the second triangle lies on the x axis: no drawable bounds
  const auto group = fill.BuildNodes(points, colors);
  ASSERT_EQ(group->ChildCount(), 2);
  const auto path = std::dynamic_pointer_cast<PathNode>(group->Children()[0]);
  const auto& brush = dynamic_cast<const imaging::DrPathGradientBrush&>(*path->brush);
  EXPECT_EQ(brush.centerPoint, (PointF{0, 0}));
  EXPECT_EQ(brush.centerColor, kRed);
  EXPECT_EQ(brush.surroundColors, (std::vector<DrColor>{kRed, kGreen, kBlue}));
  EXPECT_EQ(brush.mode, imaging::DrWrapMode::Clamp);
  EXPECT_NE(brush.boundary.get(), path.get());
  EXPECT_EQ(std::dynamic_pointer_cast<PathNode>(group->Children()[1])->brush, nullptr);
}

// EMR_GRADIENTFILL's body after its bounds: nVer, nTri, ulMode, the vertices, the mesh.
EmfRecordReader Record(const LeBytes& body) {
  static std::vector<uint8_t> bytes;
  bytes = body.bytes;
  return EmfRecordReader{BoundedReader(bytes)};
}

TEST(GradientFill, RecordsAreReadAndCheckedAgainstTheirBytes) {
  // Vertex colours: 16-bit channels divided by 255, held to 255.
  LeBytes good;
  good.I32(0).I32(0).U16(0x8000).U16(0).U16(0xFF00).U16(0x1234);
  good.I32(100).I32(50).U16(0xFFFF).U16(0xFFFF).U16(0).U16(0);
  good.U32(0).U32(1);
  EmfRecordReader reader = Record(good);
  const GradientVertices vertices = GradientFill::ReadVertices(reader, 2);
  EXPECT_EQ(static_cast<uint32_t>(vertices.colors[0].Argb()), 0xFF8000FFu);
  EXPECT_EQ(static_cast<uint32_t>(vertices.colors[1].Argb()), 0xFFFFFF00u);
  EXPECT_EQ(vertices.points[1], (PointF{100, 50}));
  auto fill = GradientFill::ForMode(0);
  fill->ReadMesh(reader, 1);
  EXPECT_EQ(fill->BuildNodes(vertices.points, vertices.colors)->ChildCount(), 1);
  EXPECT_EQ(GradientFill::ForMode(2)->BuildNodes(vertices.points, vertices.colors)->ChildCount(), 0);

  const auto failure = [](const std::function<void()>& action) -> std::string {
    try {
      action();
    } catch (const Exception& e) {
      return typeid(e) == typeid(IndexOutOfRangeException) ? "index" : e.Message();
    }
    return "no failure";
  };
  EXPECT_EQ(failure([] { GradientFill::ForMode(3); }), "Unexpected gradient fill mode.");
  EXPECT_EQ(failure([] { GradientFill::ForMode(-1); }), "Unexpected gradient fill mode.");
  // Counts that claim more entries than the record holds fail before anything is allocated.
  LeBytes small;
  small.U32(0).U32(0).U32(0);
  EXPECT_NE(failure([&] {
              EmfRecordReader r = Record(small);
              (void)GradientFill::ReadVertices(r, 0x7FFFFFFF);
            }),
            "no failure");
  EXPECT_NE(failure([&] {
              EmfRecordReader r = Record(small);
              TriangleGradientFill().ReadMesh(r, 1);  // 12 bytes would fit, 2 would not
              TriangleGradientFill().ReadMesh(r, 1);
            }),
            "no failure");
  EXPECT_NE(failure([&] {
              EmfRecordReader r = Record(small);
              GradientFill::ForMode(1)->ReadMesh(r, -1);
            }),
            "no failure");
  // An index past the vertices.
  TriangleGradientFill outside;
  outside.first = {0};
  outside.second = {1};
  outside.third = {2};
  EXPECT_EQ(failure([&] { (void)outside.BuildNodes(vertices.points, vertices.colors); }), "index");
  VerticalGradientFill wide;
  wide.upperLeft = {0};
  wide.lowerRight = {0xFFFFFFFF};
  EXPECT_EQ(failure([&] { (void)wide.BuildNodes(vertices.points, vertices.colors); }), "index");
}

}  // namespace
}  // namespace nelto::metafile
