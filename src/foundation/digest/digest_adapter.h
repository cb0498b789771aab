// The library's own digest interface, and the adapter that puts a digest made
// by DigestFactory behind it, so that callers never depend on the digest
// library's types.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/digest/message_digest.h"

namespace nelto {

class IDigest {
 public:
  virtual ~IDigest() = default;
  virtual void Reset() = 0;
  virtual void BlockUpdate(std::span<const uint8_t> input, int32_t offset, int32_t length) = 0;
  virtual int32_t GetDigestSize() const = 0;
  virtual int32_t DoFinal(std::span<uint8_t> output, int32_t offset) = 0;
};

// Passes every call through unchanged.
class DigestAdapter final : public IDigest {
 public:
  explicit DigestAdapter(std::unique_ptr<MessageDigest> digest);

  void Reset() override { digest_->Reset(); }
  void BlockUpdate(std::span<const uint8_t> input, int32_t offset, int32_t length) override {
    digest_->BlockUpdate(input, offset, length);
  }
  int32_t GetDigestSize() const override { return digest_->GetDigestSize(); }
  int32_t DoFinal(std::span<uint8_t> output, int32_t offset) override {
    return digest_->DoFinal(output, offset);
  }

 private:
  std::unique_ptr<MessageDigest> digest_;
};

}  // namespace nelto
