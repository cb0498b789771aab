// Helpers shared by the imaging tests: installed test files, the generated
// BMPs next to these tests, and byte-building shortcuts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/test_files.h"

namespace nelto::imaging::test {

using namespace nelto::testing;

// Ends in a slash, so a bare file name can be appended.
inline const std::string kGeneratedBmps = std::string(NELTO_SOURCE_DIR) + "/tests/imaging/dib/data/";

// Takes ints so that literals need no cast; each keeps its low 8 bits, so -1 and 0xFF both give
// 0xFF.
inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (const int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

inline std::vector<uint8_t> Ascii(const std::string& text) { return {text.begin(), text.end()}; }

// Little-endian, overwriting in place. A short vector grows with zeros first: 0x1234 put at 2 in
// an empty one gives 00 00 34 12.
inline void PutU16(std::vector<uint8_t>& data, size_t at, uint16_t v) {
  if (data.size() < at + 2) data.resize(at + 2);
  data[at] = static_cast<uint8_t>(v);
  data[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void PutU32(std::vector<uint8_t>& data, size_t at, uint32_t v) {
  if (data.size() < at + 4) data.resize(at + 4);
  // The shift runs 0, 8, 16, 24, so the low byte lands first.
  for (size_t i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void PutBe16(std::vector<uint8_t>& data, size_t at, uint16_t v) {
  if (data.size() < at + 2) data.resize(at + 2);
  data[at] = static_cast<uint8_t>(v >> 8);
  data[at + 1] = static_cast<uint8_t>(v);
}

inline void PutBe32(std::vector<uint8_t>& data, size_t at, uint32_t v) {
  if (data.size() < at + 4) data.resize(at + 4);
  // The shift runs 24, 16, 8, 0: 0x01020304 is stored as 01 02 03 04.
  for (size_t i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The two must be different vectors, since insert may not take a range from its own container.
inline void Append(std::vector<uint8_t>& data, const std::vector<uint8_t>& more) {
  data.insert(data.end(), more.begin(), more.end());
}

}  // namespace nelto::imaging::test
