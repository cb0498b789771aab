/*
 * Takes ownership of the digest and rejects null here, so the forwarding calls dereference it
 * unchecked.
 */
#include "foundation/digest/digest_adapter.h"

#include "foundation/exception.h"

namespace nelto {

DigestAdapter::DigestAdapter(std::unique_ptr<MessageDigest> digest) : digest_(std::move(digest)) {
  if (!digest_) throw ArgumentNullException("digest");
}

}  // namespace nelto
