/*
 * Reads WMF fields in the order the records store them and hands them on in the usual order.
 * WmfRecordHeader notes a record's start and size from the reader over the whole metafile, then
 * cuts a reader over that record alone, so Read must run before RecordReader.
 */
#include "metafile/playback/wmf_record_reader.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto::metafile {

PointF WmfRecordReader::ReadPoint() {
  const int16_t y = I16();
  const int16_t x = I16();
  return {static_cast<float>(x), static_cast<float>(y)};
}

SizeF WmfRecordReader::ReadSize() {
  const int16_t height = I16();
  const int16_t width = I16();
  return {static_cast<float>(width), static_cast<float>(height)};
}

RectangleF WmfRecordReader::ReadRectLtrb() {
  // Declarators are evaluated left to right, so the four reads keep the stored order.
  const float left = I16(), top = I16(), right = I16(), bottom = I16();
  return {left, top, right - left, bottom - top};
}

RectangleF WmfRecordReader::ReadRect() {
  const RectEdges e = ReadRectEdges();
  return {e.left, e.top, e.right - e.left, e.bottom - e.top};
}

RectEdges WmfRecordReader::ReadRectEdges() {
  RectEdges e;
  e.bottom = I16();
  e.right = I16();
  e.top = I16();
  e.left = I16();
  return e;
}

std::vector<PointF> WmfRecordReader::ReadPoints(int32_t count) { return ReadPointPairs<int16_t>(count); }

std::vector<std::vector<PointF>> WmfRecordReader::ReadPolyPolygon() {
  const uint16_t polygons = U16();
  const std::vector<int32_t> counts = ReadInt16Array(polygons);
  // Checked before any points are read; 4 is the bytes of one point, two 16-bit values.
  RequirePolygonPoints(counts, 4);
  std::vector<std::vector<PointF>> result;
  result.reserve(counts.size());
  for (int32_t count : counts) result.push_back(ReadPoints(count));
  return result;
}

ScaleCheck WmfRecordReader::ReadScale() {
  ScaleCheck s;
  s.yDenom = I16();
  s.yNum = I16();
  s.xDenom = I16();
  s.xNum = I16();
  return s;
}

void WmfRecordHeader::Read() {
  // Taken before the first read, so that the start lies at the header's own first byte.
  start_ = static_cast<int64_t>(reader_.Position());
  // A stored size of 9 words gives 18 bytes.
  sizeBytes_ = int64_t{reader_.U32()} * 2;
  function_ = reader_.U16();
}

WmfRecordReader WmfRecordHeader::RecordReader() const {
  return WmfRecordReader(RecordFieldReader::RecordView(reader_, static_cast<uint64_t>(start_), static_cast<uint64_t>(sizeBytes_), 6));
}

}  // namespace nelto::metafile
