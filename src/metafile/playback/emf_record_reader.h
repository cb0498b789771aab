// The fields of EMF and EMF+ records, little-endian. A reader is a
// BoundedReader (the parsers that read a structure of their own, such as the
// EMF+ string format, take it as one) over one record's bytes: the record
// loop gives every handler a reader that ends where the record ends, so a
// count or an offset past the record is the end-of-data error and never reads
// into the records that follow. Its positions count from the record's first
// byte, as the offsets inside EMF records do.
//
// Geometry comes back as float whatever its width in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/values/dr_color.h"
#include "foundation/bounded_reader.h"
#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"
#include "metafile/playback/record_field_reader.h"
#include "metafile/playback/scale_check.h"

namespace nelto::metafile {

class EmfRecordReader : public RecordFieldReader {
 public:
  EmfRecordReader() = default;
  explicit EmfRecordReader(BoundedReader reader) : RecordFieldReader(reader) {}

  PointF ReadPointL();
  SizeF ReadSizeL();
  PointF ReadPointF();
  // Left, top, right, bottom, normalised so that width and height are never
  // negative; no inclusive "+1" is added.
  RectangleF ReadRectL();
  // x, y, width, height as stored.
  RectangleF ReadRectF();
  // The EMF+ ARGB word: blue, green, red, alpha.
  imaging::DrColor ReadArgb();
  // eM11, eM12, eM21, eM22, eDx, eDy.
  DrMatrix ReadXForm();
  // xNum, xDenom, yNum, yDenom.
  ScaleCheck ReadScale();

  std::vector<int32_t> ReadInt32Array(int32_t count);
  std::vector<float> ReadFloatArray(int32_t count);
  std::vector<PointF> ReadPointLArray(int32_t count);
  std::vector<PointF> ReadPointSArray(int32_t count);
  std::vector<PointF> ReadPointFArray(int32_t count);
  // Number of polygons, total point count (ignored: the counts that follow
  // decide), one count per polygon, then the points of each polygon.
  std::vector<std::vector<PointF>> ReadPolyPointsL();
  std::vector<std::vector<PointF>> ReadPolyPointsS();
  // The PolyDraw point types, one byte each.
  std::vector<int32_t> ReadPointTypes(int32_t count);
  // count UTF-16 units; a lone surrogate becomes U+FFFD.
  std::u16string ReadUnicodeString(int32_t count);
  // count bytes, each the character of the same number (no code page).
  std::u16string ReadAnsiString(int32_t count);

 private:
  template <typename Coordinate>
  std::vector<std::vector<PointF>> ReadPolyPoints();
};

// The eight bytes that start every EMF record, read from the reader over the
// whole metafile. After Read the metafile reader stands on the record's data,
// and RecordReader gives the record's own reader.
class EmfRecordHeaderReader {
 public:
  explicit EmfRecordHeaderReader(EmfRecordReader& metafileReader) : reader_(metafileReader) {}

  void Read();

  EmfRecordReader& Reader() const { return reader_; }
  // The record's start, size and end as the header claims them (the end may
  // lie past the data).
  int64_t Start() const { return start_; }
  uint64_t Size() const { return size_; }
  int64_t End() const { return end_; }
  uint32_t Type() const { return type_; }

  // The bytes from the record's start to its end, or to the end of the data
  // when the record claims more, positioned after the eight header bytes.
  EmfRecordReader RecordReader() const;

 private:
  EmfRecordReader& reader_;
  int64_t start_ = 0;
  uint64_t size_ = 0;
  int64_t end_ = 0;
  uint32_t type_ = 0;
};

}  // namespace nelto::metafile
