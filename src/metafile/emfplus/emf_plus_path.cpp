/*
 * Turns EMF+ point data into vectors of points and, for path objects, into figures of line and
 * Bézier segments. ReadPath follows the order of the data: count, flags, points, type bytes,
 * padding to four bytes; BuildFigures then works on the vectors alone. ReadPoints picks the point
 * form from the flags and also serves records that carry bare point lists. Reading moves the
 * caller's own reader, so each call starts where the last one stopped.
 */
#include "metafile/emfplus/emf_plus_path.h"

#include <algorithm>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"
#include "foundation/exception.h"

namespace nelto::metafile {

using imaging::FigureNode;
using imaging::PathNode;

namespace {

constexpr uint8_t kStart = 0, kLine = 1, kBezier = 3;
// In the high nibble of a type byte: the subpath closes after this point.
constexpr uint8_t kCloseFlag = 0x8;

}  // namespace

std::shared_ptr<PathNode> EmfPlusPath::ReadPath(int64_t* pointCount) {
  auto path = std::make_shared<PathNode>();
  if (pointCount != nullptr) *pointCount = 0;
  reader_.U32();  // version
  const int32_t count = reader_.I32();
  // Zero, one and negative counts end here with an empty path and a point count of 0, so the code
  // below sees at least two points.
  if (count <= 1) return path;
  const uint32_t flags = reader_.U16();
  if ((flags & EmfPlusPointFlags::RunLengthTypes) != 0) {
    scope_.GetWarningSink().Report(render::kWarningLevel, render::kWarningCodeMetafilePlayback,
                                   u"EMF+ path with run-length encoded point types is not supported.");
    // The caller gets an empty path, not an exception; the failed flag is what a playback that
    // stops on errors looks at.
    scope_.SetFailed(true);
    return path;
  }
  reader_.U16();  // reserved
  const std::vector<PointF> points = ReadPoints(count, flags);
  std::vector<uint8_t> types(points.size()), typeFlags(points.size());
  ReadPointTypes(types, typeFlags);
  // Past the end the next read fails anyway; the seek itself stays inside.
  const uint64_t aligned = (reader_.Position() + 3) & ~uint64_t{3};
  // Position 13 rounds up to 16 and 16 stays; with a size of 14 the seek goes to 14.
  reader_.Seek(std::min(aligned, reader_.Size()));
  BuildFigures(*path, points, types, typeFlags);
  if (pointCount != nullptr) *pointCount = static_cast<int64_t>(points.size());
  return path;
}

std::vector<PointF> EmfPlusPath::ReadPoints(int64_t count, uint32_t flags) {
  // Relative is tested first, so it wins when both flags are set.
  if ((flags & EmfPlusPointFlags::Relative) != 0) return ReadPointsRelative(count);
  if ((flags & EmfPlusPointFlags::Compressed) != 0) return ReadPointsCompressed(count);
  return ReadPointsF(count);
}

std::vector<PointF> EmfPlusPath::ReadPointsRelative(int64_t count) {
  // A relative point takes two bytes at least.
  std::vector<PointF> points(reader_.CheckedCount(count, 2));
  // Each pair is an offset from the point before, the first from the origin: pairs (5, 10) and
  // (-1, 2) give the points (5, 10) and (4, 12).
  float x = 0, y = 0;
  for (PointF& p : points) {
    x += static_cast<float>(ReadPackedInteger());
    y += static_cast<float>(ReadPackedInteger());
    p = {x, y};
  }
  return points;
}

std::vector<PointF> EmfPlusPath::ReadPointsCompressed(int64_t count) {
  std::vector<PointF> points(reader_.CheckedCount(count, 4));
  for (PointF& p : points) {
    p.x = reader_.I16();
    p.y = reader_.I16();
  }
  return points;
}

std::vector<PointF> EmfPlusPath::ReadPointsF(int64_t count) {
  std::vector<PointF> points(reader_.CheckedCount(count, 8));
  for (PointF& p : points) {
    p.x = reader_.F32();
    p.y = reader_.F32();
  }
  return points;
}

std::shared_ptr<PathNode> EmfPlusPath::ReadBoundaryPoints() {
  const uint32_t count = reader_.U32();
  const std::vector<PointF> points = ReadPointsF(count);
  PointFList list(static_cast<int32_t>(points.size()));
  list.count = 0;
  for (const PointF& p : points) list.Add(p);
  auto figure = std::make_shared<FigureNode>();
  figure->closed = true;
  figure->AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(list)));
  auto path = std::make_shared<PathNode>();
  path->AddFigure(std::move(figure));
  return path;
}

void EmfPlusPath::ReadPointTypes(std::vector<uint8_t>& types, std::vector<uint8_t>& typeFlags) {
  const size_t present = static_cast<size_t>(std::min<uint64_t>(types.size(), reader_.Remaining()));
  for (size_t i = 0; i < present; ++i) {
    // 0x83 splits into type 3, a Bézier point, and flags 8, the close flag.
    const uint8_t b = reader_.U8();
    types[i] = b & 0x0F;
    typeFlags[i] = (b >> 4) & 0x0F;
  }
}

void EmfPlusPath::BuildFigures(PathNode& path, const std::vector<PointF>& points, const std::vector<uint8_t>& types,
                               const std::vector<uint8_t>& typeFlags) {
  if (points.empty()) return;
  auto figure = std::make_shared<FigureNode>();
  path.AddFigure(figure);
  // The type of point 0 is never looked at: it opens the first figure whatever its byte says.
  PointF previous = points[0];
  PointF bezierStart;
  int32_t bezierCount = 0;
  for (size_t j = 1; j < points.size(); ++j) {
    switch (types[j]) {
      case kStart:
        // The close flag counts only on the last point of a figure, before a start point or at the
        // end of the list; elsewhere it has no effect.
        if ((typeFlags[j - 1] & kCloseFlag) != 0) figure->closed = true;
        figure = std::make_shared<FigureNode>();
        path.AddFigure(figure);
        break;
      case kLine: figure->AddLine(previous, points[j]); break;
      case kBezier:
        // A start point does not restart the count: a group of three runs on
        // across it, as the points are read.
        if (bezierCount == 0) bezierStart = previous;
        // With types 0, 3, 3, 3 the count reaches three at j = 3 and gives one segment from point
        // 0 to point 3, with points 1 and 2 as controls. One or two Bézier points left over at the
        // end add no segment.
        if (++bezierCount == 3) {
          figure->AddSegment(
              std::make_shared<imaging::BezierSegment>(bezierStart, points[j - 2], points[j - 1], points[j]));
          bezierCount = 0;
        }
        break;
      default: throw ArgumentOutOfRangeException("type");
    }
    previous = points[j];
  }
  if ((typeFlags.back() & kCloseFlag) != 0) figure->closed = true;
}

int32_t EmfPlusPath::ReadPackedInteger() {
  const uint8_t b1 = reader_.U8();
  // One byte holds seven bits, -64 to 63: 0x3F is 63 and 0x7F is 127 - 128 = -1.
  if ((b1 & 0x80) == 0) return (b1 & 0x40) != 0 ? static_cast<int32_t>(b1) - 0x80 : b1;
  // Two bytes hold fifteen bits, high byte first: 0x80 0x40 is 64, and 0xFF 0xFF is 0x7FFF -
  // 0x8000 = -1.
  const int32_t value = ((b1 & 0x7F) << 8) | reader_.U8();
  return (value & 0x4000) != 0 ? value - 0x8000 : value;
}

}  // namespace nelto::metafile
