// Content hashes of image bytes for the metafile-image expansion: one 32-bit
// hash per byte array, computed once per array object, and the list of
// expansions its owner stores under keys made from those hashes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/collections/sorted_int_list.h"
#include "foundation/collections/typed_hash_map.h"
#include "foundation/object.h"

namespace nelto::imaging {

class ImageContentCache {
 public:
  using Content = std::shared_ptr<const std::vector<uint8_t>>;

  ImageContentCache() = default;

  // Keys compare by the array object, not its bytes: two arrays with equal
  // bytes are hashed separately (and give equal hashes).
  int32_t GetContentHash(const Content& content);
  // The exclusive-or of the four little-endian words of the bytes' MD4 digest.
  static int32_t ComputeContentHash(std::span<const uint8_t> bytes);

  ObjectIntMap<Content> hashes;
  SortedIntList<std::shared_ptr<Object>> expansions;
};

}  // namespace nelto::imaging
