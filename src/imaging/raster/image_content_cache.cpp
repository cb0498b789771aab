#include "imaging/raster/image_content_cache.h"

#include "foundation/digest/content_digest.h"
#include "foundation/exception.h"

namespace nelto::imaging {

int32_t ImageContentCache::GetContentHash(const Content& content) {
  if (content == nullptr) throw ArgumentNullException("content");
  const int32_t entry = hashes.FindEntry(content);
  if (entry >= 0) return hashes.values[static_cast<size_t>(entry)];
  const int32_t hash = ComputeContentHash(*content);
  hashes.Set(content, hash);
  return hash;
}

int32_t ImageContentCache::ComputeContentHash(std::span<const uint8_t> bytes) {
  const auto words = ContentDigest::ComputeMd4Guid(bytes).Words();
  return static_cast<int32_t>(words[0] ^ words[1] ^ words[2] ^ words[3]);
}

}  // namespace nelto::imaging
