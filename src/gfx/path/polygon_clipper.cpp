/*
 * Combines integer polygons through Clipper. AddSubject and AddClip gather closed polygons in one
 * clipper held by State, and Execute then runs the chosen operation on them with nonzero filling
 * for both sides. Calls into the clipper go through Guarded, so callers see the library's own
 * exception type.
 */
#include "gfx/path/polygon_clipper.h"

#include <clipper.hpp>

#include "foundation/exception.h"

namespace nelto::gfx {

// Ties the published limit to Clipper's own, so a mismatch stops the build.
static_assert(kPolygonCoordinateLimit == ClipperLib::hiRange);

namespace {

ClipperLib::Paths ToClipper(const Polygons& polygons) {
  ClipperLib::Paths paths;
  paths.reserve(polygons.size());
  for (const Polygon& polygon : polygons) {
    ClipperLib::Path& path = paths.emplace_back();
    path.reserve(polygon.size());
    for (const PolygonPoint& p : polygon) path.emplace_back(p.x, p.y);
  }
  return paths;
}

template <typename Operation>
auto Guarded(Operation operation) {
  try {
    return operation();
  } catch (const ClipperLib::clipperException& e) {
    // The clipper's refusal reaches callers as the library's own failure type.
    throw InvalidOperationException(e.what());
  }
}

}  // namespace

struct PolygonClipper::State {
  ClipperLib::Clipper clipper;
};

PolygonClipper::PolygonClipper() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, as unique_ptr needs that to delete it.
PolygonClipper::~PolygonClipper() = default;

void PolygonClipper::AddSubject(const Polygons& polygons) {
  Guarded([&] { return state_->clipper.AddPaths(ToClipper(polygons), ClipperLib::ptSubject, true); });
}

void PolygonClipper::AddClip(const Polygons& polygons) {
  Guarded([&] { return state_->clipper.AddPaths(ToClipper(polygons), ClipperLib::ptClip, true); });
}

bool PolygonClipper::Execute(PolygonOperation operation, Polygons& out) {
  ClipperLib::Paths result;
  const bool succeeded = Guarded([&] {
    // The cast relies on PolygonOperation having the same numbering as ClipType.
    return state_->clipper.Execute(static_cast<ClipperLib::ClipType>(operation), result, ClipperLib::pftNonZero,
                                   ClipperLib::pftNonZero);
  });
  if (!succeeded) return false;
  // Results are appended: polygons already in out stay, and a failed run leaves it untouched.
  for (const ClipperLib::Path& path : result) {
    Polygon& polygon = out.emplace_back();
    polygon.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) polygon.push_back({p.X, p.Y});
  }
  return true;
}

}  // namespace nelto::gfx
