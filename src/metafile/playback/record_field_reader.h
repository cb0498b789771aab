// What the EMF and WMF record readers share: a bounded reader over one record
// (or one whole metafile) with the checked counts and the field forms both
// formats store alike. A record's counts are untrusted: each is refused when
// negative (the overflow error) or when its elements cannot fit in the bytes
// left (the end-of-data error), before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "drawing/values/dr_color.h"
#include "foundation/bounded_reader.h"
#include "foundation/geometry.h"

namespace nelto::metafile {

class RecordFieldReader : public BoundedReader {
 public:
  RecordFieldReader() = default;
  explicit RecordFieldReader(BoundedReader reader) : BoundedReader(reader) {}

  // count as a size once it is known that count elements of elementSize bytes
  // are left.
  size_t CheckedCount(int64_t count, uint64_t elementSize) const;

  // COLORREF: red, green, blue and a reserved byte that is ignored; opaque.
  imaging::DrColor ReadColorRef();
  // Sign-extended.
  std::vector<int32_t> ReadInt16Array(int32_t count);

  // One record of the metafile's reader: from start to start + claimedSize,
  // or to the end of the data when the record claims more, positioned after
  // its header.
  static BoundedReader RecordView(const BoundedReader& metafile, uint64_t start, uint64_t claimedSize,
                                  uint64_t headerSize);

 protected:
  // Every polygon's points are checked together before the first is read: the
  // sum of hostile counts is what would otherwise be allocated.
  void RequirePolygonPoints(const std::vector<int32_t>& counts, uint64_t pointSize) const;

  // count pairs of Coordinate (int16_t, int32_t or float), first x then y.
  template <typename Coordinate>
  std::vector<PointF> ReadPointPairs(int64_t count) {
    const size_t n = CheckedCount(count, 2 * sizeof(Coordinate));
    std::vector<PointF> points(n);
    for (PointF& p : points) {
      p.x = static_cast<float>(ReadCoordinate<Coordinate>());
      p.y = static_cast<float>(ReadCoordinate<Coordinate>());
    }
    return points;
  }

  template <typename Coordinate>
  Coordinate ReadCoordinate() {
    if constexpr (sizeof(Coordinate) == 2) {
      return I16();
    } else if constexpr (std::is_floating_point_v<Coordinate>) {
      return F32();
    } else {
      return I32();
    }
  }
};

}  // namespace nelto::metafile
