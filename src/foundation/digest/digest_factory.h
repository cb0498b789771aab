// Turns a numeric digest identifier into a fresh digest in its initial state.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/digest/digest_id.h"
#include "foundation/digest/message_digest.h"

namespace nelto {

class DigestFactory {
 public:
  // Identifiers 1 to 8 (DigestId); any other fails with InvalidOperationException
  // "Unsupported hash algorithm.".
  static std::unique_ptr<MessageDigest> Create(int32_t digestId);
  static std::unique_ptr<MessageDigest> Create(DigestId id) {
    return Create(static_cast<int32_t>(id));
  }
};

}  // namespace nelto
