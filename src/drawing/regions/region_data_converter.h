// The rectangle lists of metafile region records (RGNDATA) to clip regions,
// and clip regions back to path nodes for drawing.
#pragma once

#include <memory>

#include "drawing/nodes/path_node.h"
#include "drawing/regions/clip_region.h"
#include "foundation/bounded_reader.h"
#include "foundation/geometry.h"

namespace nelto::imaging {

namespace RegionDataConverter {

// An RGNDATA at the reader's position: size, type, rectangle count, region
// size and bounds (discarded), then the rectangles, united. The region starts
// as the empty rectangle. A count that the data cannot hold is the end-of-data
// error, raised before anything is allocated.
std::unique_ptr<ClipRegion> ReadRegionData(BoundedReader& reader);
// Left, top, right, bottom as int32; the differences are taken in float.
RectangleF ReadRect(BoundedReader& reader);
// One closed polyline figure per polygon of the region; an empty region gives
// a path without figures.
std::shared_ptr<PathNode> ToPathNode(const ClipRegion& region);

}  // namespace RegionDataConverter

}  // namespace nelto::imaging
