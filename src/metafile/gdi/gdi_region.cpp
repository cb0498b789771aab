#include "metafile/gdi/gdi_region.h"

#include <algorithm>

namespace nelto::metafile {

namespace {
// Count, top, bottom and the trailing count of a scan without pairs.
constexpr uint64_t kEmptyScanBytes = 8;
constexpr uint64_t kPairBytes = 4;
}  // namespace

void GdiRegion::ReadWmf(WmfRecordReader& reader) {
  reader.Skip(10);  // next in chain, object type, object count, region size
  const int32_t scans = reader.I16();
  reader.Skip(2);  // largest scan
  bounds = reader.ReadRectLtrb();
  rectangles = RectangleFList();
  reader.RequireElements(static_cast<uint64_t>(std::max(scans, 0)), kEmptyScanBytes);
  for (int32_t scan = 0; scan < scans; ++scan) {
    const uint32_t count = reader.U16();
    const float top = reader.U16();
    const float bottom = reader.U16();
    const uint32_t pairs = count / 2;
    reader.RequireElements(pairs, kPairBytes);
    for (uint32_t pair = 0; pair < pairs; ++pair) {
      const float left = reader.U16();
      const float right = reader.U16();
      rectangles.Add({left, top, right - left, bottom - top});
    }
    reader.Skip(2);
  }
}

void GdiRegion::ReadEmf(EmfRecordReader& reader) {
  reader.Skip(8);  // size, type
  const uint32_t count = reader.U32();
  reader.Skip(4);  // region size
  bounds = reader.ReadRectL();
  rectangles = RectangleFList();
  const size_t n = reader.CheckedCount(count, 16);
  rectangles.SetCapacity(static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)));
  for (size_t i = 0; i < n; ++i) rectangles.Add(reader.ReadRectL());
}

}  // namespace nelto::metafile
