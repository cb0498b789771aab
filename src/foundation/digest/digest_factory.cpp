/*
 * Maps a digest identifier to one of nettle's static hash descriptors and wraps it in an object
 * that owns the running context. Create looks the descriptor up and fails on an unknown
 * identifier; the wrapper then checks ranges before nettle sees a raw pointer, since nettle itself
 * checks no bounds.
 */
#include "foundation/digest/digest_factory.h"

#include <nettle/nettle-meta.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/exception.h"

namespace nelto {
namespace {

void CheckRange(size_t size, int32_t offset, int32_t length, std::string_view what) {
  if (offset < 0) throw ArgumentOutOfRangeException("offset", "ArgumentOutOfRange_NeedNonNegNum");
  if (length < 0) throw ArgumentOutOfRangeException("length", "ArgumentOutOfRange_NeedNonNegNum");
  // The sum is taken in 64 bits, so two large int32 values cannot wrap past the test. For 16
  // bytes, offset 10 with length 6 passes and length 7 fails.
  if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > size) {
    throw ArgumentException(std::string(what) + " too short");
  }
}

// A digest over one of nettle's hash descriptors. The context is kept in
// max_align_t storage because nettle's context structs hold 64-bit counters.
class NettleDigest final : public MessageDigest {
 public:
  // The storage size is rounded up to whole units: with 32-byte units, a 100-byte context takes
  // (100 + 31) / 32 = 4 of them.
  explicit NettleDigest(const nettle_hash& hash)
      : hash_(hash),
        context_((hash.context_size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)) {
    // Zeroed storage is not yet a valid context; init must run before the first update.
    Reset();
  }

  std::string_view AlgorithmName() const override { return hash_.name; }

  void Reset() override { hash_.init(context_.data()); }

  void BlockUpdate(std::span<const uint8_t> input, int32_t offset, int32_t length) override {
    CheckRange(input.size(), offset, length, "input buffer");
    // An empty span may have a null data pointer, so a zero length never reaches nettle.
    if (length > 0) hash_.update(context_.data(), static_cast<size_t>(length), input.data() + offset);
  }

  int32_t GetDigestSize() const override { return static_cast<int32_t>(hash_.digest_size); }

  int32_t DoFinal(std::span<uint8_t> output, int32_t offset) override {
    const int32_t size = GetDigestSize();
    // Checked before the digest call, so a short output buffer leaves the running hash intact.
    CheckRange(output.size(), offset, size, "output buffer");
    // nettle's digest call also puts the context back into its initial state.
    hash_.digest(context_.data(), hash_.digest_size, output.data() + offset);
    return size;
  }

 private:
  // Refers to a descriptor with static storage in nettle, so it outlives the digest.
  const nettle_hash& hash_;
  std::vector<std::max_align_t> context_;
};

// The enum has a fixed underlying type, so casting any int32 is defined; unknown values match no
// case and give null, which Create turns into the exception.
const nettle_hash* HashFor(int32_t id) {
  switch (static_cast<DigestId>(id)) {
    case DigestId::Sha1: return &nettle_sha1;
    case DigestId::Sha224: return &nettle_sha224;
    case DigestId::Sha256: return &nettle_sha256;
    case DigestId::Sha384: return &nettle_sha384;
    case DigestId::Sha512: return &nettle_sha512;
    case DigestId::Md2: return &nettle_md2;
    case DigestId::Md4: return &nettle_md4;
    case DigestId::Md5: return &nettle_md5;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<MessageDigest> DigestFactory::Create(int32_t digestId) {
  const nettle_hash* hash = HashFor(digestId);
  if (hash == nullptr) throw InvalidOperationException("Unsupported hash algorithm.");
  return std::make_unique<NettleDigest>(*hash);
}

}  // namespace nelto
