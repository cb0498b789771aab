// Feeds arbitrary DIBs to the BMP builders: as a packed DIB of the data's own
// size, and with a bits offset and length taken from the data's first bytes.
// A rebuilt file of modest size is decoded as well, so that what the builders
// write is checked by the BMP decoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/format/image_format_sniffer.h"
#include "gfx/codec/image_decoders.h"

using nelto::ByteReader;
using nelto::imaging::ImageFormatSniffer;

namespace {

void Decode(const std::vector<uint8_t>& bmp) {
  // The file header always holds; planes and bit count come from the input.
  if (bmp.size() < 14 || bmp[0] != 'B' || bmp[1] != 'M') __builtin_trap();
  if (bmp.size() > (1u << 20)) return;
  try {
    (void)nelto::gfx::DecodeBmp(bmp);
  } catch (const nelto::Exception&) {
  }
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    nelto::MemoryStream stream(std::vector<uint8_t>(data, data + size));
    ByteReader reader(stream);
    try {
      Decode(ImageFormatSniffer::ReadPackedDib(reader, static_cast<int64_t>(size)));
    } catch (const nelto::Exception&) {
    }
  }
  if (size < 8) return 0;
  // Offsets may point anywhere; lengths are held near the data's size so each
  // run stays fast (the builders themselves refuse only what exceeds the cap).
  const int64_t offset = static_cast<int32_t>(Le32(data));
  const int64_t length = Le32(data + 4) % (4 * size + 4096);
  nelto::MemoryStream stream(std::vector<uint8_t>(data + 8, data + size));
  ByteReader reader(stream);
  try {
    Decode(ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(reader, offset, length));
  } catch (const nelto::Exception&) {
  }
  try {
    stream.SetPosition(0);
    Decode(ImageFormatSniffer::ReadDibWithBitsOffset(reader, offset, length));
  } catch (const nelto::Exception&) {
  }
  return 0;
}
