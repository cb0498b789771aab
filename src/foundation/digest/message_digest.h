// The stateful hashing context that DigestFactory makes: one per digest run,
// reset to its initial state after every DoFinal.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nelto {

class MessageDigest {
 public:
  virtual ~MessageDigest() = default;

  virtual std::string_view AlgorithmName() const = 0;
  virtual void Reset() = 0;
  // Absorbs input[offset .. offset + length - 1]; a range outside the array
  // fails with an argument error before anything is absorbed.
  virtual void BlockUpdate(std::span<const uint8_t> input, int32_t offset, int32_t length) = 0;
  virtual int32_t GetDigestSize() const = 0;
  // Writes GetDigestSize() bytes at output[offset] and returns that count; the
  // context is back in its initial state afterwards.
  virtual int32_t DoFinal(std::span<uint8_t> output, int32_t offset) = 0;
};

}  // namespace nelto
