// Byte vectors written as lists of small integers, for the stream tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace nelto::testing {

inline std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (const int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

}  // namespace nelto::testing
