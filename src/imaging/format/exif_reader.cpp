#include "imaging/format/exif_reader.h"

#include <array>

#include "foundation/bounded_reader.h"

namespace nelto::imaging {

namespace {

constexpr uint16_t kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5;

}  // namespace

ExifReader::ExifReader(BigEndianReader& reader) : reader_(reader) { Parse(); }

bool ExifReader::IsTiff(Stream& stream) {
  ByteReader reader(stream);
  std::array<uint8_t, 2> mark{};
  reader.ReadExact(mark);
  return (mark[0] == 'I' && mark[1] == 'I') || (mark[0] == 'M' && mark[1] == 'M');
}

uint16_t ExifReader::ReadUInt16() { return bigEndian ? reader_.ReadUInt16() : reader_.Reader().ReadUInt16(); }

uint32_t ExifReader::ReadUInt32() { return bigEndian ? reader_.ReadUInt32() : reader_.Reader().ReadUInt32(); }

void ExifReader::RequireUInt16s(uint32_t count) const {
  // The count comes from the file: it must fit in the bytes left before an
  // array is sized by it.
  reader_.Reader().RequireElements(count, 2);
}

std::vector<uint16_t> ExifReader::ReadUInt16Array(uint32_t count) {
  RequireUInt16s(count);
  std::vector<uint16_t> values(count);
  for (auto& v : values) v = ReadUInt16();
  return values;
}

double ExifReader::ReadRational() {
  const uint32_t numerator = ReadUInt32();
  const uint32_t denominator = ReadUInt32();
  return denominator == 0 ? 0.0 : static_cast<double>(numerator / denominator);
}

void ExifReader::Parse() {
  ByteReader& reader = reader_.Reader();
  origin = reader.Position();
  std::array<uint8_t, 2> mark{};
  reader.ReadExact(mark);
  bigEndian = mark[0] == 'M' && mark[1] == 'M';
  if (ReadUInt16() != 42) return;
  // Offsets are unsigned 32-bit from the origin; the sums stay in 64 bits.
  reader.SetPosition(origin + ReadUInt32());
  const uint16_t count = ReadUInt16();
  // Of several entries with the bits per sample, the last one counts. Its
  // values are read once, after the walk: reading every such entry's array
  // would let many entries pointing at one long array cost their product.
  int64_t bitsPerSampleAt = -1;
  uint32_t bitsPerSampleCount = 0;
  int64_t entry = reader.Position();
  for (uint16_t i = 0; i < count; ++i, entry += 12) {
    reader.SetPosition(entry);
    const uint16_t tag = ReadUInt16();
    const uint16_t type = ReadUInt16();
    const uint32_t n = ReadUInt32();
    const bool elsewhere = ((type == kTypeByte || type == kTypeAscii) && n > 4) || (type == kTypeShort && n > 2) ||
                           (type == kTypeLong && n > 1) || type == kTypeRational;
    if (elsewhere) reader.SetPosition(origin + ReadUInt32());
    switch (tag) {
      case 0x100: imageWidth = type == kTypeShort ? ReadUInt16() : static_cast<int32_t>(ReadUInt32()); break;
      case 0x101: imageLength = type == kTypeShort ? ReadUInt16() : static_cast<int32_t>(ReadUInt32()); break;
      case 0x102:
        RequireUInt16s(n);
        bitsPerSampleAt = reader.Position();
        bitsPerSampleCount = n;
        break;
      case 0x103: compression = ReadUInt16(); break;
      case 0x106: photometricInterpretation = ReadUInt16(); break;
      case 0x115: samplesPerPixel = ReadUInt16(); break;
      case 0x11A: xResolution = ReadRational(); break;
      case 0x11B: yResolution = ReadRational(); break;
      case 0x11C: planarConfiguration = ReadUInt16(); break;
      case 0x128: resolutionUnit = ReadUInt16(); break;
      case 0x14C: inkSet = ReadUInt16(); break;
      case 0x14E: numberOfInks = ReadUInt16(); break;
      default: break;
    }
  }
  if (bitsPerSampleAt >= 0) {
    reader.SetPosition(bitsPerSampleAt);
    bitsPerSample = ReadUInt16Array(bitsPerSampleCount);
  }
}

}  // namespace nelto::imaging
