/*
 * Reads the WMF, placeable WMF and EMF headers and derives pixel bounds and resolution from the
 * EMF one. The two WMF readers take their fields in stored order from where the reader stands.
 * EmfHeader::Read works in a view of just the header, then moves the outer reader past it.
 * Conversions that could leave the int32_t range go through the two saturating helpers.
 */
#include "metafile/playback/metafile_headers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/exception.h"

namespace nelto::metafile {

// NaN needs its own test, as it fails both comparisons below and would reach a cast that is
// undefined for it. Infinities end at the limits. In the default rounding mode halves go to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundToInt32Saturated(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Only ObjectCount is kept; the other reads carry the reader over the header's 18 bytes.
WmfHeader WmfHeader::Read(BoundedReader& reader) {
  WmfHeader header;
  (void)reader.U16();  // type
  (void)reader.U16();  // header size
  (void)reader.U16();  // version
  (void)reader.U32();  // size
  header.ObjectCount = reader.U16();
  (void)reader.U32();  // largest record
  (void)reader.U16();  // number of members
  return header;
}

PlaceableMetafileHeader PlaceableMetafileHeader::Read(BoundedReader& reader) {
  PlaceableMetafileHeader h;
  h.Key = reader.U32();
  h.Handle = reader.U16();
  h.Left = reader.I16();
  h.Top = reader.I16();
  h.Right = reader.I16();
  h.Bottom = reader.I16();
  h.Inch = reader.I16();
  h.Reserved = reader.U32();
  h.Checksum = reader.U16();
  if (!h.VerifyChecksum()) throw InvalidOperationException("Metafile checksum is invalid.");
  return h;
}

// XORs the ten 16-bit words before the checksum. Signed fields enter by their bit pattern, so -1
// counts as 0xFFFF.
bool PlaceableMetafileHeader::VerifyChecksum() const {
  uint16_t sum = 0;
  for (const uint16_t word :
       {static_cast<uint16_t>(Key), static_cast<uint16_t>(Key >> 16), Handle, static_cast<uint16_t>(Left),
        static_cast<uint16_t>(Top), static_cast<uint16_t>(Right), static_cast<uint16_t>(Bottom),
        static_cast<uint16_t>(Inch), static_cast<uint16_t>(Reserved), static_cast<uint16_t>(Reserved >> 16)}) {
    sum ^= word;
  }
  return sum == Checksum;
}

// In the file's own units, not scaled by Inch. The width is negative when Right is less than Left.
Rectangle PlaceableMetafileHeader::GetBounds() const {
  return {Left, Top, int32_t{Right} - Left, int32_t{Bottom} - Top};
}

namespace {

Rectangle ReadRectL(BoundedReader& reader) {
  const int32_t left = reader.I32(), top = reader.I32(), right = reader.I32(), bottom = reader.I32();
  return Rectangle::FromLTRB(left, top, right, bottom);
}

Size ReadSizeL(BoundedReader& reader) {
  const int32_t width = reader.I32();
  const int32_t height = reader.I32();
  return {width, height};
}

}  // namespace

EmfHeader EmfHeader::Read(BoundedReader& reader) {
  EmfHeader h;
  (void)reader.U32();  // type
  h.HeaderSize = reader.U32();
  // A header shorter than its fixed part, or longer than the data, leaves
  // nothing sound to read the records from.
  if (h.HeaderSize < kMinimumSize || h.HeaderSize > reader.Size()) throw EndOfStreamException();
  // The view starts at offset 0, so the header must be the first thing in the reader.
  BoundedReader record = reader.Sub(0, h.HeaderSize);
  record.Seek(8);
  h.Bounds = ReadRectL(record);
  h.Frame = ReadRectL(record);
  record.Skip(4 * 4);  // signature, version, bytes, records
  record.Skip(2 * 2);  // handles, reserved
  record.Skip(3 * 4);  // nDescription, offDescription, nPalEntries
  h.DeviceSize = ReadSizeL(record);
  h.MillimetreSize = ReadSizeL(record);
  if (h.HeaderSize >= kSizeWithMicrometres) {
    record.Skip(3 * 4);  // cbPixelFormat, offPixelFormat, bOpenGL
    h.MicrometreSize = ReadSizeL(record);
  } else {
    // Widened before multiplying: 320 mm gives 320000, and 3000000 mm stops at the int32_t
    // maximum.
    h.MicrometreSize = {SaturateToInt32(int64_t{h.MillimetreSize.width} * 1000),
                        SaturateToInt32(int64_t{h.MillimetreSize.height} * 1000)};
  }
  // Skips whatever else the header holds, leaving the reader on the record after it.
  reader.Seek(h.HeaderSize);
  // Has to follow the reads of DeviceSize and MillimetreSize, which FrameToPixels uses.
  h.PixelBounds = h.FrameToPixels(h.Frame);
  return h;
}

// Pixels per millimetre times 25.4 millimetres per inch: 1920 pixels over 508 mm give 96.
float EmfHeader::GetDpiX() const {
  return static_cast<float>(static_cast<double>(DeviceSize.width) / MillimetreSize.width * 25.4);
}

float EmfHeader::GetDpiY() const {
  return static_cast<float>(static_cast<double>(DeviceSize.height) / MillimetreSize.height * 25.4);
}

// The frame is in hundredths of a millimetre. With 1000 pixels over 250 mm, a frame from 0 to 2500
// covers 25 mm and ends at pixel 100; both edge pixels belong to it, so the width is 101. The
// edges are held in 64 bits so that the difference plus one cannot overflow before it is
// saturated.
Rectangle EmfHeader::FrameToPixels(const Rectangle& frame) const {
  const double sx = static_cast<double>(DeviceSize.width) / MillimetreSize.width;
  const double sy = static_cast<double>(DeviceSize.height) / MillimetreSize.height;
  // The wrapping sums give back the frame's right and bottom edges.
  const int64_t left = RoundToInt32Saturated(sx * (frame.x / 100.0));
  const int64_t top = RoundToInt32Saturated(sy * (frame.y / 100.0));
  const int64_t right = RoundToInt32Saturated(sx * (frame.Right() / 100.0));
  const int64_t bottom = RoundToInt32Saturated(sy * (frame.Bottom() / 100.0));
  const int64_t x = std::min(left, right), y = std::min(top, bottom);
  return {static_cast<int32_t>(x), static_cast<int32_t>(y), SaturateToInt32(std::max(left, right) + 1 - x),
          SaturateToInt32(std::max(top, bottom) + 1 - y)};
}

}  // namespace nelto::metafile
