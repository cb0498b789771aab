// What a region covers, computed from its polygons: the region tests and the
// clip state's tests check areas and points through these.
#pragma once

#include <cmath>

#include "drawing/regions/clip_region.h"

namespace nelto::imaging {

// The area covered under the non-zero rule, from the signed areas of the
// polygons (the clipper orients holes against their outer polygons).
inline double Area(const ClipRegion& region) {
  double sum = 0;
  for (const RegionPolygon& polygon : region.Polygons()) {
    for (size_t i = 0; i < polygon.size(); ++i) {
      const RegionPoint& a = polygon[i];
      const RegionPoint& b = polygon[(i + 1) % polygon.size()];
      sum += static_cast<double>(a.x) * static_cast<double>(b.y) - static_cast<double>(b.x) * static_cast<double>(a.y);
    }
  }
  return std::abs(sum) / 2 / (ClipRegion::kScale * ClipRegion::kScale);
}

// Non-zero winding over every polygon of the region.
inline bool Contains(const ClipRegion& region, PointF p) {
  int winding = 0;
  for (const auto& polygon : region.GetPolygons()) {
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
      const PointF a = polygon[i], b = polygon[i + 1];
      const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(p.y) - a.y) -
                           (static_cast<double>(p.x) - a.x) * (static_cast<double>(b.y) - a.y);
      if (a.y <= p.y) {
        if (b.y > p.y && cross > 0) ++winding;
      } else if (b.y <= p.y && cross < 0) {
        --winding;
      }
    }
  }
  return winding != 0;
}

}  // namespace nelto::imaging
