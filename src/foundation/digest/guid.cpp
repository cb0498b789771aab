#include "foundation/digest/guid.h"

#include <algorithm>

namespace nelto {
namespace {

uint32_t ReadLe(const std::array<uint8_t, 16>& b, size_t at, size_t count) {
  uint32_t v = 0;
  for (size_t i = count; i-- > 0;) v = (v << 8) | b[at + i];
  return v;
}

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

uint32_t Guid::Data1() const { return ReadLe(bytes, 0, 4); }
uint16_t Guid::Data2() const { return static_cast<uint16_t>(ReadLe(bytes, 4, 2)); }
uint16_t Guid::Data3() const { return static_cast<uint16_t>(ReadLe(bytes, 6, 2)); }

std::array<uint32_t, 4> Guid::Words() const {
  return {ReadLe(bytes, 0, 4), ReadLe(bytes, 4, 4), ReadLe(bytes, 8, 4), ReadLe(bytes, 12, 4)};
}

std::string Guid::ToString() const {
  std::string out;
  out.reserve(36);
  AppendHex(out, Data1(), 8);
  out.push_back('-');
  AppendHex(out, Data2(), 4);
  out.push_back('-');
  AppendHex(out, Data3(), 4);
  out.push_back('-');
  for (size_t i = 8; i < 16; ++i) {
    if (i == 10) out.push_back('-');
    AppendHex(out, bytes[i], 2);
  }
  return out;
}

}  // namespace nelto
