#include "imaging/format/exif_reader.h"


#include "foundation/bounded_reader.h"

namespace nelto::imaging {

namespace {

constexpr uint16_t kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5;

}  // namespace

ExifReader::ExifReader(ByteReader& reader) : reader_(reader) { Parse(); }

bool ExifReader::IsTiff(Stream& stream) {
  ByteReader reader(stream);
  const auto mark = reader.Bytes(2);
  return (mark[0] == 'I' && mark[1] == 'I') || (mark[0] == 'M' && mark[1] == 'M');
}

std::vector<uint16_t> ExifReader::U16Array(uint32_t count) {
  // The count comes from the file: it must fit in the bytes left before an
  // array is sized by it.
  reader_.RequireElements(count, 2);
  std::vector<uint16_t> values(count);
  for (auto& v : values) v = reader_.U16();
  return values;
}

double ExifReader::Rational() {
  const uint32_t numerator = reader_.U32();
  const uint32_t denominator = reader_.U32();
  return denominator == 0 ? 0.0 : static_cast<double>(numerator / denominator);
}

void ExifReader::Parse() {
  ByteReader& reader = reader_;
  origin = reader.Position();
  const auto mark = reader.Bytes(2);
  bigEndian = mark[0] == 'M' && mark[1] == 'M';
  reader.SetOrder(bigEndian ? ByteOrder::kBigEndian : ByteOrder::kLittleEndian);
  if (reader.U16() != 42) return;
  // Offsets are unsigned 32-bit from the origin; the sums stay in 64 bits.
  reader.Seek(origin + reader.U32());
  const uint16_t count = reader.U16();
  // Of several entries with the bits per sample, the last one counts. Its
  // values are read once, after the walk: reading every such entry's array
  // would let many entries pointing at one long array cost their product.
  int64_t bitsPerSampleAt = -1;
  uint32_t bitsPerSampleCount = 0;
  int64_t entry = reader.Position();
  for (uint16_t i = 0; i < count; ++i, entry += 12) {
    reader.Seek(entry);
    const uint16_t tag = reader.U16();
    const uint16_t type = reader.U16();
    const uint32_t n = reader.U32();
    const bool elsewhere = ((type == kTypeByte || type == kTypeAscii) && n > 4) || (type == kTypeShort && n > 2) ||
                           (type == kTypeLong && n > 1) || type == kTypeRational;
    if (elsewhere) reader.Seek(origin + reader.U32());
    switch (tag) {
      case 0x100: imageWidth = type == kTypeShort ? reader.U16() : static_cast<int32_t>(reader.U32()); break;
      case 0x101: imageLength = type == kTypeShort ? reader.U16() : static_cast<int32_t>(reader.U32()); break;
      case 0x102:
        reader.RequireElements(n, 2);
        bitsPerSampleAt = reader.Position();
        bitsPerSampleCount = n;
        break;
      case 0x103: compression = reader.U16(); break;
      case 0x106: photometricInterpretation = reader.U16(); break;
      case 0x115: samplesPerPixel = reader.U16(); break;
      case 0x11A: xResolution = Rational(); break;
      case 0x11B: yResolution = Rational(); break;
      case 0x11C: planarConfiguration = reader.U16(); break;
      case 0x128: resolutionUnit = reader.U16(); break;
      case 0x14C: inkSet = reader.U16(); break;
      case 0x14E: numberOfInks = reader.U16(); break;
      default: break;
    }
  }
  if (bitsPerSampleAt >= 0) {
    reader.Seek(bitsPerSampleAt);
    bitsPerSample = U16Array(bitsPerSampleCount);
  }
}

}  // namespace nelto::imaging
