// The fields of WMF records, little-endian 16-bit values (signed unless said
// otherwise). WMF stores points as (y, x), sizes as (height, width) and most
// rectangles as (bottom, right, top, left); the reads below turn them round.
// Like the EMF reader, a reader covers one record and counts its positions
// from the record's first byte.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/bounded_reader.h"
#include "foundation/geometry.h"
#include "metafile/playback/record_field_reader.h"
#include "metafile/playback/scale_check.h"

namespace nelto::metafile {

// The four edges of a rectangle, as stored.
struct RectEdges {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const RectEdges&, const RectEdges&) = default;
};

class WmfRecordReader : public RecordFieldReader {
 public:
  WmfRecordReader() = default;
  explicit WmfRecordReader(BoundedReader reader) : RecordFieldReader(reader) {}

  // y, then x.
  PointF ReadPoint();
  // height, then width.
  SizeF ReadSize();
  // left, top, right, bottom.
  RectangleF ReadRectLtrb();
  // bottom, right, top, left.
  RectangleF ReadRect();
  RectEdges ReadRectEdges();
  // count pairs of x, then y.
  std::vector<PointF> ReadPoints(int32_t count);
  // The number of polygons (unsigned), one count per polygon (signed, as
  // GDI reads them), then each polygon's points.
  std::vector<std::vector<PointF>> ReadPolyPolygon();
  // yDenom, yNum, xDenom, xNum.
  ScaleCheck ReadScale();
};

// The six bytes that start every WMF record: its size in 16-bit words and its
// function. Read from the reader over the whole metafile.
class WmfRecordHeader {
 public:
  explicit WmfRecordHeader(WmfRecordReader& metafileReader) : reader_(metafileReader) {}

  void Read();

  WmfRecordReader& Reader() const { return reader_; }
  int64_t RecordStart() const { return start_; }
  // Twice the stored size, taken in 64 bits: the stored size is a 32-bit
  // count of words, so the bytes need not fit in 32 bits.
  int64_t SizeBytes() const { return sizeBytes_; }
  int64_t RecordEnd() const { return start_ + sizeBytes_; }
  int32_t Function() const { return function_; }
  // The record's end less the metafile reader's position.
  int64_t RemainingBytes() const { return RecordEnd() - static_cast<int64_t>(reader_.Position()); }

  // The bytes from the record's start to its end, or to the end of the data
  // when the record claims more, positioned after the six header bytes.
  WmfRecordReader RecordReader() const;

 private:
  WmfRecordReader& reader_;
  int64_t start_ = 0;
  int64_t sizeBytes_ = 0;
  int32_t function_ = 0;
};

}  // namespace nelto::metafile
