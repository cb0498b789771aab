/*
 * Checks counts read from a record against the bytes left before storage is sized by them, and
 * cuts the view of one record out of a metafile.
 */
#include "metafile/playback/record_field_reader.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto::metafile {

size_t RecordFieldReader::CheckedCount(int64_t count, uint64_t elementSize) const {
  // Tested before the cast, which would turn -1 into a huge count.
  if (count < 0) throw OverflowException();
  RequireElements(static_cast<uint64_t>(count), elementSize);
  return static_cast<size_t>(count);
}

imaging::DrColor RecordFieldReader::ReadColorRef() {
  const auto bytes = Bytes(4);
  // Bytes 10 20 30 00 (hex) give 0xFF102030.
  const uint32_t argb = 0xFF000000u | (uint32_t{bytes[0]} << 16) | (uint32_t{bytes[1]} << 8) | bytes[2];
  return imaging::DrColor(static_cast<int32_t>(argb));
}

std::vector<int32_t> RecordFieldReader::ReadInt16Array(int32_t count) {
  std::vector<int32_t> values(CheckedCount(count, 2));
  for (int32_t& v : values) v = I16();
  return values;
}

BoundedReader RecordFieldReader::RecordView(const BoundedReader& metafile, uint64_t start, uint64_t claimedSize,
                                            uint64_t headerSize) {
  // start must not exceed the size, or this would wrap. With 100 bytes, start 90 and a claim of
  // 50, the record gets 10.
  const uint64_t available = metafile.Size() - start;
  BoundedReader record = metafile.Sub(start, std::min(claimedSize, available));
  record.Seek(std::min(headerSize, record.Size()));
  return record;
}

void RecordFieldReader::RequirePolygonPoints(const std::vector<int32_t>& counts, uint64_t pointSize) const {
  // Summed in 64 bits, where two counts of INT32_MAX do not overflow.
  uint64_t total = 0;
  for (int32_t count : counts) {
    if (count < 0) throw OverflowException();
    total += static_cast<uint64_t>(count);
  }
  RequireElements(total, pointSize);
}

}  // namespace nelto::metafile
