/*
 * Decodes record fields into geometry, colours, matrices and text, each read moving the reader
 * forward, so the order of the reads is the record's layout. Counts from the file go through a
 * check before storage is sized by them. EmfRecordHeaderReader comes first in the flow: its Read
 * notes where a record starts and how long it claims to be, and RecordReader then cuts out the
 * view that the field readers work on.
 */
#include "metafile/playback/emf_record_reader.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto::metafile {

PointF EmfRecordReader::ReadPointL() {
  const int32_t x = I32();
  const int32_t y = I32();
  return {static_cast<float>(x), static_cast<float>(y)};
}

SizeF EmfRecordReader::ReadSizeL() {
  const PointF p = ReadPointL();
  return {p.x, p.y};
}

PointF EmfRecordReader::ReadPointF() {
  const float x = F32();
  const float y = F32();
  return {x, y};
}

RectangleF EmfRecordReader::ReadRectL() {
  // Declarators are initialised from left to right, so this one line reads the four fields in
  // stored order.
  const int32_t left = I32(), top = I32(), right = I32(), bottom = I32();
  const float x = static_cast<float>(std::min(left, right));
  const float y = static_cast<float>(std::min(top, bottom));
  // The edges become float before the subtraction, so far-apart values cannot overflow int32_t.
  // Left 100 and right 20 give x 20 and width 80.
  return {x, y, static_cast<float>(std::max(left, right)) - x, static_cast<float>(std::max(top, bottom)) - y};
}

RectangleF EmfRecordReader::ReadRectF() {
  const float x = F32(), y = F32(), width = F32(), height = F32();
  return {x, y, width, height};
}

imaging::DrColor EmfRecordReader::ReadArgb() { return imaging::DrColor(static_cast<int32_t>(U32())); }

DrMatrix EmfRecordReader::ReadXForm() {
  DrMatrix m;
  m.scaleX = F32();
  // The second stored value, eM12, is shearY, so it is read before shearX.
  m.shearY = F32();
  m.shearX = F32();
  m.scaleY = F32();
  m.translateX = F32();
  m.translateY = F32();
  m.UpdateState();
  return m;
}

ScaleCheck EmfRecordReader::ReadScale() {
  ScaleCheck s;
  s.xNum = I32();
  s.xDenom = I32();
  s.yNum = I32();
  s.yDenom = I32();
  return s;
}

std::vector<int32_t> EmfRecordReader::ReadInt32Array(int32_t count) {
  std::vector<int32_t> values(CheckedCount(count, 4));
  for (int32_t& v : values) v = I32();
  return values;
}

std::vector<float> EmfRecordReader::ReadFloatArray(int32_t count) {
  std::vector<float> values(CheckedCount(count, 4));
  for (float& v : values) v = F32();
  return values;
}

std::vector<PointF> EmfRecordReader::ReadPointLArray(int32_t count) { return ReadPointPairs<int32_t>(count); }
std::vector<PointF> EmfRecordReader::ReadPointSArray(int32_t count) { return ReadPointPairs<int16_t>(count); }
std::vector<PointF> EmfRecordReader::ReadPointFArray(int32_t count) { return ReadPointPairs<float>(count); }

template <typename Coordinate>
std::vector<std::vector<PointF>> EmfRecordReader::ReadPolyPoints() {
  const int32_t polygons = I32();
  (void)I32();  // the total, which the counts below decide
  std::vector<int32_t> counts = ReadInt32Array(polygons);
  // Takes all counts with the size of one point, 8 bytes for int32_t and 4 for int16_t, before the
  // first point is read.
  RequirePolygonPoints(counts, 2 * sizeof(Coordinate));
  std::vector<std::vector<PointF>> result;
  result.reserve(counts.size());
  for (int32_t count : counts) result.push_back(ReadPointPairs<Coordinate>(count));
  return result;
}

std::vector<std::vector<PointF>> EmfRecordReader::ReadPolyPointsL() { return ReadPolyPoints<int32_t>(); }
std::vector<std::vector<PointF>> EmfRecordReader::ReadPolyPointsS() { return ReadPolyPoints<int16_t>(); }

std::vector<int32_t> EmfRecordReader::ReadPointTypes(int32_t count) {
  const auto bytes = Bytes(CheckedCount(count, 1));
  return std::vector<int32_t>(bytes.begin(), bytes.end());
}

std::u16string EmfRecordReader::ReadUnicodeString(int32_t count) {
  // The count is widened to 64 bits before it is doubled into a byte length.
  const auto bytes = Bytes(uint64_t{CheckedCount(count, 2)} * 2);
  std::u16string text;
  text.reserve(bytes.size() / 2);
  const size_t n = bytes.size() / 2;
  auto unit = [&](size_t i) { return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = unit(i);
    // The test of i + 1 comes before the look ahead, so a high surrogate in last place reads
    // nothing past the text. D83D DE00 is kept as a pair, while D83D 0041 becomes U+FFFD and then
    // "A".
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      text.push_back(u);
      text.push_back(unit(++i));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      text.push_back(u'\uFFFD');
    } else {
      text.push_back(u);
    }
  }
  return text;
}

std::u16string EmfRecordReader::ReadAnsiString(int32_t count) {
  const auto bytes = Bytes(CheckedCount(count, 1));
  return std::u16string(bytes.begin(), bytes.end());
}

void EmfRecordHeaderReader::Read() {
  start_ = static_cast<int64_t>(reader_.Position());
  type_ = reader_.U32();
  size_ = reader_.U32();
  // The sum is made in 64 bits, so a claimed size of 0xFFFFFFFF at start 100 gives 4294967395 and
  // does not wrap.
  end_ = start_ + static_cast<int64_t>(size_);
}

EmfRecordReader EmfRecordHeaderReader::RecordReader() const {
  // Uses the start and size kept by Read, so Read must have run for this record; the 8 skips its
  // type and size.
  return EmfRecordReader(RecordFieldReader::RecordView(reader_, static_cast<uint64_t>(start_), size_, 8));
}

}  // namespace nelto::metafile
