/*
 * Turns a record's vertices and mesh indexes into a group of gradient-filled paths. ForMode picks
 * the subclass, ReadMesh stores the indexes in it, and BuildNodes looks each one up through At.
 * ReadMesh must therefore run before BuildNodes, which otherwise returns an empty group.
 * Horizontal and vertical fills share the rectangle code and differ only in the matrix set on each
 * path.
 */
#include "metafile/gdi/gradient_fill.h"

#include <algorithm>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/values/dr_brush.h"
#include "foundation/exception.h"

namespace nelto::metafile {

namespace {

using imaging::DrColor;
using imaging::GroupNode;
using imaging::PathNode;

// Two 32-bit coordinates and four 16-bit channels: 8 + 8.
constexpr uint64_t kVertexBytes = 16;

// The indexes come straight from the record and are unsigned, so the upper bound is the only test
// needed.
template <typename T>
const T& At(std::span<const T> values, uint32_t index) {
  if (index >= values.size()) throw IndexOutOfRangeException();
  return values[index];
}

// 0x8000 gives 32768 / 255 = 128. 0xFF00 gives 256, which without the limit would wrap to 0 in the
// cast.
uint8_t Channel(uint16_t value) { return static_cast<uint8_t>(std::min(value / 255, 255)); }

}  // namespace

std::unique_ptr<GradientFill> GradientFill::ForMode(int32_t mode) {
  switch (mode) {
    case Mode::RectangleHorizontal: return std::make_unique<HorizontalGradientFill>();
    case Mode::RectangleVertical: return std::make_unique<VerticalGradientFill>();
    case Mode::Triangle: return std::make_unique<TriangleGradientFill>();
    default: throw InvalidOperationException("Unexpected gradient fill mode.");
  }
}

GradientVertices GradientFill::ReadVertices(EmfRecordReader& reader, int32_t count) {
  const size_t n = reader.CheckedCount(count, kVertexBytes);
  GradientVertices vertices;
  vertices.points.reserve(n);
  vertices.colors.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    vertices.points.push_back(reader.ReadPointL());
    // Each channel is read in its own statement, because C++ does not fix the order of reads
    // inside one expression.
    const uint8_t red = Channel(reader.U16());
    const uint8_t green = Channel(reader.U16());
    const uint8_t blue = Channel(reader.U16());
    reader.Skip(2);  // the vertex's alpha: GDI fills opaque
    vertices.colors.emplace_back(static_cast<int32_t>(0xFF000000u | (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue));
  }
  return vertices;
}

void RectangleGradientFill::ReadMesh(EmfRecordReader& reader, int32_t count) {
  // An entry is two 32-bit indexes, 8 bytes.
  const size_t n = reader.CheckedCount(count, 8);
  upperLeft.resize(n);
  lowerRight.resize(n);
  for (size_t i = 0; i < n; ++i) {
    upperLeft[i] = reader.U32();
    lowerRight[i] = reader.U32();
  }
}

std::shared_ptr<GroupNode> RectangleGradientFill::BuildNodes(std::span<const PointF> points,
                                                            std::span<const DrColor> colors) const {
  auto group = std::make_shared<GroupNode>();
  for (size_t i = 0; i < upperLeft.size(); ++i) {
    const PointF a = At(points, upperLeft[i]);
    const PointF b = At(points, lowerRight[i]);
    const RectangleF rectangle{a.x, a.y, b.x - a.x, b.y - a.y};
    auto path = PathNode::FromRectangle(rectangle);
    path->brush = std::make_shared<imaging::DrLinearGradientBrush>(rectangle, At(colors, upperLeft[i]),
                                                                   At(colors, lowerRight[i]));
    // The matrix moves the path along with its brush, so it has to map the rectangle onto itself.
    path->transform = std::make_shared<DrMatrix>(GradientTransform(rectangle));
    group->AddChild(std::move(path));
  }
  return group;
}

// The steps apply in the order written. For a 100 by 50 rectangle at (0, 0), the corner (100, 0)
// turns to (0, 100), shifts to (50, 100) and scales by 2 and 0.5 to (100, 50): the right edge
// becomes the bottom one. The scale undoes the swap of width and height.
DrMatrix VerticalGradientFill::GradientTransform(const RectangleF& r) const {
  DrMatrix m;
  m.Translate(1, -r.x, -r.y);
  m.Rotate(1, 90);
  m.Translate(1, r.height, 0);
  m.Scale(1, r.width / r.height, r.height / r.width);
  m.Translate(1, r.x, r.y);
  return m;
}

void TriangleGradientFill::ReadMesh(EmfRecordReader& reader, int32_t count) {
  // Three 32-bit indexes, 12 bytes.
  const size_t n = reader.CheckedCount(count, 12);
  first.resize(n);
  second.resize(n);
  third.resize(n);
  for (size_t i = 0; i < n; ++i) {
    first[i] = reader.U32();
    second[i] = reader.U32();
    third[i] = reader.U32();
  }
}

std::shared_ptr<GroupNode> TriangleGradientFill::BuildNodes(std::span<const PointF> points,
                                                           std::span<const DrColor> colors) const {
  auto group = std::make_shared<GroupNode>();
  for (size_t i = 0; i < first.size(); ++i) {
    const uint32_t corners[] = {first[i], second[i], third[i]};
    PointFList list;
    std::vector<DrColor> surround;
    for (const uint32_t corner : corners) {
      list.Add(At(points, corner));
      surround.push_back(At(colors, corner));
    }
    auto path = std::make_shared<PathNode>();
    auto figure = std::make_shared<imaging::FigureNode>();
    figure->AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(list)));
    path->AddFigure(std::move(figure));
    auto brush = std::make_shared<imaging::DrPathGradientBrush>();
    brush->mode = imaging::DrWrapMode::Clamp;
    // The brush gets a copy because the path will own the brush; sharing the path itself would
    // make a reference cycle that is never freed.
    brush->boundary = path->Copy(true);
    brush->centerPoint = At(points, first[i]);
    // The colours radiate from the first corner. This reads surround before the next line moves it
    // away.
    brush->centerColor = surround[0];
    brush->surroundColors = std::move(surround);
    // Without drawable bounds the path is still added, only without this brush, so the group keeps
    // one child per mesh entry.
    if (brush->HasDrawableBounds()) path->brush = std::move(brush);
    group->AddChild(std::move(path));
  }
  return group;
}

}  // namespace nelto::metafile
