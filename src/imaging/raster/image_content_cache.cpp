/*
 * Hashes a byte array into the Guid under which ImageContentCache stores an expansion, refusing
 * null before dereferencing it.
 */
#include "imaging/raster/image_content_cache.h"

#include "foundation/digest/content_digest.h"
#include "foundation/exception.h"

namespace nelto::imaging {

Guid ComputeContentDigest(const std::vector<uint8_t>* content) {
  if (content == nullptr) throw ArgumentNullException("key");
  return ContentDigest::ComputeMd4Guid(*content);
}

}  // namespace nelto::imaging
