// Little-endian byte strings for hand-made metafiles: EMF and WMF headers
// and records built field by field, so that a test shows the bytes it feeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace nelto::testing {

class LeBytes {
 public:
  LeBytes& U8(uint32_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  LeBytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  LeBytes& I16(int32_t v) { return U16(static_cast<uint32_t>(v)); }
  LeBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  LeBytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  LeBytes& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
  }
  LeBytes& Raw(std::span<const uint8_t> raw) {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  LeBytes& Zeros(size_t n) {
    bytes.resize(bytes.size() + n);
    return *this;
  }
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  size_t Size() const { return bytes.size(); }

  std::vector<uint8_t> bytes;
};

struct EmfHeaderFields {
  int32_t bounds[4] = {0, 0, 99, 99};      // left, top, right, bottom
  int32_t frame[4] = {0, 0, 2645, 2645};   // 0.01 mm
  int32_t device[2] = {1024, 768};
  int32_t millimetres[2] = {270, 203};
  int32_t micrometres[2] = {270000, 203000};
  uint32_t headerSize = 108;
};

// The header record alone, padded to its size.
inline LeBytes EmfHeaderBytes(const EmfHeaderFields& s) {
  LeBytes b;
  b.U32(1).U32(s.headerSize);
  for (int32_t v : s.bounds) b.I32(v);
  for (int32_t v : s.frame) b.I32(v);
  b.U32(0x464D4520).U32(0x10000).U32(0).U32(0);  // signature, version, bytes, records
  b.U16(0).U16(0);                                // handles, reserved
  b.U32(0).U32(0).U32(0);                         // description, palette entries
  b.I32(s.device[0]).I32(s.device[1]).I32(s.millimetres[0]).I32(s.millimetres[1]);
  if (s.headerSize >= 108) b.U32(0).U32(0).U32(0).I32(s.micrometres[0]).I32(s.micrometres[1]);
  while (b.Size() < s.headerSize) b.U8(0);
  return b;
}

inline void AppendEmfRecord(LeBytes& to, uint32_t type, std::span<const uint8_t> body) {
  to.U32(type).U32(static_cast<uint32_t>(8 + body.size())).Raw(body);
}

inline void AppendEmfEof(LeBytes& to) {
  to.U32(14).U32(20).U32(0).U32(0).U32(20);
}

// A WMF standard header for a metafile of objects slots.
inline LeBytes WmfHeaderBytes(uint16_t objects) {
  LeBytes b;
  b.U16(1).U16(9).U16(0x300).U32(0).U16(objects).U32(0).U16(0);
  return b;
}

// The placeable header with its checksum, or with checksum ^ corrupt.
inline LeBytes PlaceableHeaderBytes(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t inch,
                                    uint16_t corrupt = 0) {
  const uint16_t words[] = {0xCDD7, 0x9AC6, 0, static_cast<uint16_t>(left), static_cast<uint16_t>(top),
                            static_cast<uint16_t>(right), static_cast<uint16_t>(bottom), static_cast<uint16_t>(inch),
                            0, 0};
  uint16_t sum = 0;
  LeBytes b;
  for (uint16_t w : words) {
    sum ^= w;
    b.U16(w);
  }
  b.U16(sum ^ corrupt);
  return b;
}

}  // namespace nelto::testing
