// The point lists of EMF+ records and path objects, and path objects as path
// nodes of line and Bézier segments. Every count is checked against the bytes
// left (at the smallest size a point can take) before anything is allocated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/nodes/path_node.h"
#include "foundation/geometry.h"
#include "metafile/playback/emf_record_reader.h"
#include "render/metafile_render_scope.h"

namespace nelto::metafile {

// The point forms the record and path flags select.
struct EmfPlusPointFlags {
  static constexpr uint32_t Relative = 0x0800, RunLengthTypes = 0x1000, Compressed = 0x4000;
};

class EmfPlusPath {
 public:
  // Both must outlive the reader; the scope receives the warning and the
  // failed flag of run-length encoded point types.
  EmfPlusPath(EmfRecordReader& reader, render::MetafileRenderScope& scope) : reader_(reader), scope_(scope) {}

  // One path object at the reader's position; pointCount, when given,
  // receives the number of points its figures hold.
  std::shared_ptr<imaging::PathNode> ReadPath(int64_t* pointCount = nullptr);
  std::vector<PointF> ReadPoints(int64_t count, uint32_t flags);
  std::vector<PointF> ReadPointsRelative(int64_t count);
  std::vector<PointF> ReadPointsCompressed(int64_t count);
  std::vector<PointF> ReadPointsF(int64_t count);
  // Count, then that many floating points: one closed polyline figure.
  std::shared_ptr<imaging::PathNode> ReadBoundaryPoints();
  // One byte per entry; entries past the end of the data stay 0 (start).
  void ReadPointTypes(std::vector<uint8_t>& types, std::vector<uint8_t>& typeFlags);
  // Point type 2 or above 3 fails with the out-of-range error.
  static void BuildFigures(imaging::PathNode& path, const std::vector<PointF>& points,
                           const std::vector<uint8_t>& types, const std::vector<uint8_t>& typeFlags);

 private:
  // EmfPlusInteger7 or EmfPlusInteger15.
  int32_t ReadPackedInteger();

  EmfRecordReader& reader_;
  render::MetafileRenderScope& scope_;
};

}  // namespace nelto::metafile
