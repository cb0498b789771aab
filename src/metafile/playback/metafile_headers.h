// The headers a metafile starts with: the standard WMF header, the 22-byte
// placeable header before it, and the EMF header record. Each is read through
// a bounded reader at the metafile's start; a header that the data cuts short
// is the end-of-data error.
#pragma once

#include <cstdint>

#include "foundation/bounded_reader.h"
#include "foundation/geometry.h"

namespace nelto::metafile {

// The 18-byte META_HEADER. Only the object count is kept: it fixes the
// number of object slots of a WMF playback. Nothing in it is checked.
struct WmfHeader {
  static constexpr uint64_t kSize = 18;
  uint16_t ObjectCount = 0;

  static WmfHeader Read(BoundedReader& reader);
};

struct PlaceableMetafileHeader {
  static constexpr uint64_t kSize = 22;
  uint32_t Key = 0;
  uint16_t Handle = 0;
  // The bounding box in logical units.
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Logical units per inch; kept signed, as it is read.
  int16_t Inch = 0;
  uint32_t Reserved = 0;
  uint16_t Checksum = 0;

  // Fails with "Metafile checksum is invalid." when the checksum does not
  // match. The key is not tested here: kind detection has done that.
  static PlaceableMetafileHeader Read(BoundedReader& reader);
  bool VerifyChecksum() const;
  // (Left, Top, Right - Left, Bottom - Top).
  Rectangle GetBounds() const;
};

// The EMR_HEADER record. Rectangles are kept as (left, top, right - left,
// bottom - top).
struct EmfHeader {
  // The header record without the optional fields of later versions.
  static constexpr uint32_t kMinimumSize = 88;
  // From this size on the header carries szlMicrometers.
  static constexpr uint32_t kSizeWithMicrometres = 108;

  uint32_t HeaderSize = 0;
  Size DeviceSize;
  Size MillimetreSize;
  Size MicrometreSize;
  Rectangle Bounds;
  Rectangle Frame;    // in 0.01 mm
  Rectangle PixelBounds;

  // reader: over the whole metafile, at its start. The header size must lie
  // between 88 and the data's length, or the read fails with the end-of-data
  // error; afterwards the reader stands on the first record.
  static EmfHeader Read(BoundedReader& reader);

  // DeviceSize / MillimetreSize x 25.4, in double precision.
  float GetDpiX() const;
  float GetDpiY() const;
  // The frame in device pixels, both edges included.
  Rectangle FrameToPixels(const Rectangle& frame) const;
};

// value rounded to the nearest integer, halves to even, then held within
// int32; NaN gives 0. A zero millimetre size makes the scale infinite, so the
// conversions of the headers meet infinities and NaNs on ordinary input.
int32_t RoundToInt32Saturated(double value);
// value held within int32.
int32_t SaturateToInt32(int64_t value);

}  // namespace nelto::metafile
