/*
 * Hashes the input in a single pass over a fresh digest; an empty span is accepted and yields the
 * MD4 of the empty message.
 */
#include "foundation/digest/content_digest.h"

#include <vector>

#include "foundation/digest/digest_adapter.h"
#include "foundation/digest/digest_factory.h"
#include "foundation/exception.h"

namespace nelto {

Guid ContentDigest::ComputeMd4Guid(std::span<const uint8_t> bytes) {
  // The digest interface takes 32-bit ranges, as the library's arrays have.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw ArgumentOutOfRangeException("bytes");
  DigestAdapter digest(DigestFactory::Create(DigestId::Md4));
  digest.Reset();
  digest.BlockUpdate(bytes, 0, static_cast<int32_t>(bytes.size()));
  std::vector<uint8_t> result(static_cast<size_t>(digest.GetDigestSize()));
  digest.DoFinal(result, 0);
  // The fixed-extent span needs exactly 16 bytes behind it, which is the size of an MD4 result.
  return Guid::FromBytes(std::span<const uint8_t, 16>(result.data(), 16));
}

}  // namespace nelto
