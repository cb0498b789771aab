// The first image file directory of TIFF data, for TIFF files and for the Exif
// block of JPEG files. Only the fields the header readers use, and a few more
// kept as read.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/stream.h"

namespace nelto::imaging {

class ExifReader {
 public:
  // Parses at once from the reader's position, which must be at the byte-order
  // mark; the reader then reads in the order the mark names. Data without 42
  // after the mark leaves every field at its default.
  explicit ExifReader(ByteReader& reader);

  // The detection test: the first two bytes are "II" or "MM".
  static bool IsTiff(Stream& stream);

  int64_t origin = 0;
  bool bigEndian = false;
  std::vector<uint16_t> bitsPerSample{0};
  double xResolution = 0;
  double yResolution = 0;
  int32_t imageWidth = 0;
  int32_t imageLength = 0;
  int32_t photometricInterpretation = 0x7FFF;
  int32_t resolutionUnit = 2;
  int32_t compression = 1;
  int32_t planarConfiguration = 1;
  int32_t inkSet = 1;
  uint16_t samplesPerPixel = 1;
  uint16_t numberOfInks = 4;

 private:
  void Parse();
  std::vector<uint16_t> U16Array(uint32_t count);
  // The integer quotient of two unsigned 32-bit values (0 for a zero
  // denominator): 2835/100 reads as 28, as the resolution readers expect.
  double Rational();

  ByteReader& reader_;
};

}  // namespace nelto::imaging
