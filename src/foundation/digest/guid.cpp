/*
 * Reads GUID fields out of the 16-byte image on demand and formats them as text; the image is the
 * only state, so fields and text cannot disagree.
 */
#include "foundation/digest/guid.h"

#include <algorithm>

#include "foundation/bounded_reader.h"

namespace nelto {
namespace {

// Emits the highest digit first and pads with zeros: 0x1F with 4 digits gives "001f".
void AppendHex(std::string& out, uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHex[(value >> shift) & 0xF]);
}

}  // namespace

Guid Guid::FromBytes(std::span<const uint8_t, 16> image) {
  Guid g;
  std::copy(image.begin(), image.end(), g.bytes.begin());
  return g;
}

uint32_t Guid::Data1() const { return BoundedReader(bytes).U32At(0); }
uint16_t Guid::Data2() const { return BoundedReader(bytes).U16At(4); }
uint16_t Guid::Data3() const { return BoundedReader(bytes).U16At(6); }

std::array<uint32_t, 4> Guid::Words() const {
  const BoundedReader image(bytes);
  return {image.U32At(0), image.U32At(4), image.U32At(8), image.U32At(12)};
}

std::string Guid::ToString() const {
  std::string out;
  out.reserve(36);
  // The little-endian fields print reversed against the image: bytes 00 11 22 33 come out as
  // "33221100".
  AppendHex(out, Data1(), 8);
  out.push_back('-');
  AppendHex(out, Data2(), 4);
  out.push_back('-');
  AppendHex(out, Data3(), 4);
  out.push_back('-');
  // The last eight bytes print in image order.
  for (size_t i = 8; i < 16; ++i) {
    if (i == 10) out.push_back('-');
    AppendHex(out, bytes[i], 2);
  }
  return out;
}

}  // namespace nelto
