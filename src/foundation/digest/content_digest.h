// Reduces a whole byte array to a 128-bit identifier: its MD4 digest read as a
// GUID. The imaging code keys its cache of expanded metafile images by it.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/digest/guid.h"

namespace nelto {

class ContentDigest {
 public:
  // The GUID's byte image is the digest unchanged.
  static Guid ComputeMd4Guid(std::span<const uint8_t> bytes);
};

}  // namespace nelto
