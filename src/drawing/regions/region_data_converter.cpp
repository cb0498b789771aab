/*
 * Translates both ways between region records and drawing geometry: a record's rectangles are
 * united into one ClipRegion, and a region's polygons become closed figures of a path. The reader
 * advances field by field, so the discarded header values must still be read to reach the
 * rectangles.
 */
#include "drawing/regions/region_data_converter.h"

#include <vector>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging::RegionDataConverter {

namespace {
// Four int32 edges of 4 bytes each.
constexpr uint64_t kRectSize = 16;
}  // namespace

RectangleF ReadRect(BoundedReader& reader) {
  const float left = static_cast<float>(reader.I32());
  const float top = static_cast<float>(reader.I32());
  const float right = static_cast<float>(reader.I32());
  const float bottom = static_cast<float>(reader.I32());
  // Edges 10, 20, 110, 70 give x 10, y 20, width 100, height 50. Edges in reverse order give
  // negative sizes, which pass through unchanged.
  return {left, top, right - left, bottom - top};
}

std::unique_ptr<ClipRegion> ReadRegionData(BoundedReader& reader) {
  (void)reader.U32();  // size of the header
  (void)reader.U32();  // type
  const uint32_t count = reader.U32();
  (void)reader.U32();  // size of the rectangles in bytes
  (void)ReadRect(reader);  // bounds
  // The count comes from the data, so it is checked before it sizes the vector: 3 rectangles need
  // 48 bytes.
  reader.RequireElements(count, kRectSize);
  std::vector<RectangleF> rects(count);
  for (RectangleF& r : rects) r = ReadRect(reader);
  auto region = std::make_unique<ClipRegion>(RectangleF{});
  if (!rects.empty()) region->UnionRects(rects);
  return region;
}

std::shared_ptr<PathNode> ToPathNode(const ClipRegion& region) {
  auto path = std::make_shared<PathNode>();
  for (const std::vector<PointF>& polygon : region.GetPolygons()) {
    auto figure = std::make_shared<FigureNode>();
    figure->closed = true;
    PointFList points(static_cast<int32_t>(polygon.size()));
    for (const PointF& p : polygon) points.Add(p);
    figure->AddSegment(std::make_shared<PolylineSegment>(std::move(points)));
    path->AddFigure(std::move(figure));
  }
  return path;
}

}  // namespace nelto::imaging::RegionDataConverter
