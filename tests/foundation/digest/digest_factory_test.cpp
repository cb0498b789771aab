/*
 * Runs the digests that the factory creates for identifiers 1 to 8 against known answers, then
 * checks their lengths, error handling and reuse. The known-answer path creates a digest, feeds it
 * the message in one update, finishes into a buffer of exactly the reported size and compares
 * lowercase hex. The later tests drive the update and finish calls directly, through an adapter as
 * well, because a digest carries state between calls: pieces must add up to the one-shot result,
 * finishing must restore the initial state, and a refused call must leave that state alone.
 */
#include "foundation/digest/digest_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/digest/digest_adapter.h"
#include "foundation/exception.h"

namespace nelto {
namespace {

// Writes the high nibble first and in lowercase, which the string comparison with the table needs:
// byte 0xa9 becomes "a9".
std::string Hex(std::span<const uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

std::span<const uint8_t> AsBytes(std::string_view s) {
  // The span borrows the characters, so the viewed string must outlive its use.
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string DigestOf(int32_t id, std::string_view message) {
  auto digest = DigestFactory::Create(id);
  digest->BlockUpdate(AsBytes(message), 0, static_cast<int32_t>(message.size()));
  std::vector<uint8_t> out(static_cast<size_t>(digest->GetDigestSize()));
  // The return value of DoFinal is the number of bytes written. The check is non-fatal, so a
  // mismatch is recorded and the hex is still returned to the caller.
  EXPECT_EQ(digest->DoFinal(out, 0), digest->GetDigestSize());
  return Hex(out);
}

// The strings down to kFips896 are initialised at run time in order of definition, and kVectors
// copies them. They must stay above the table, or it would read strings that are not yet
// constructed.
const std::string kAlnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::string kDigits80 = [] {
  std::string s;
  for (int i = 0; i < 8; ++i) s += "1234567890";
  return s;
}();
// These 56 bytes leave no room for the padding byte and the 8-byte length in a 64-byte block (56 +
// 9 = 65), so SHA-1, SHA-224 and SHA-256 need a second block.
const std::string kFips448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
// The same edge for the 128-byte blocks of SHA-384 and SHA-512: 112 message bytes plus a padding
// byte and a 16-byte length make 129.
const std::string kFips896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopq"
    "rsmnopqrstnopqrstu";

struct Vector {
  int32_t id;
  std::string message;
  const char* digest;
};

// RFC 1319 (MD2), RFC 1320 (MD4) and RFC 1321 (MD5) test suites, and the
// FIPS 180 examples for the SHA family.
const Vector kVectors[] = {
    {6, "", "8350e5a3e24c153df2275c9f80692773"},
    {6, "a", "32ec01ec4a6dac72c0ab96fb34c0b5d1"},
    {6, "abc", "da853b0d3f88d99b30283a69e6ded6bb"},
    {6, "message digest", "ab4f496bfb2a530b219ff33031fe06b0"},
    {6, "abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b"},
    {6, kAlnum, "da33def2a42df13975352846c30338cd"},
    {6, kDigits80, "d5976f79d83d3a0dc9806c3c66f3efd8"},
    {7, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
    {7, "a", "bde52cb31de33e46245e05fbdbd6fb24"},
    {7, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
    {7, "message digest", "d9130a8164549fe818874806e1c7014b"},
    {7, "abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
    {7, kAlnum, "043f8582f241db351ce627e153e7f0e4"},
    {7, kDigits80, "e33b4ddc9c38f2199c3e7b164fcc0536"},
    {8, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {8, "a", "0cc175b9c0f1b6a831c399e269772661"},
    {8, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {8, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {8, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {8, kAlnum, "d174ab98d277d9f5a5611c2c9f419d9f"},
    {8, kDigits80, "57edf4a22be3c955ac49da2e2107b67a"},
    {1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {1, kFips448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {1, std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {2, "abc", "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
    {2, kFips448, "75388b16512776cc5dba5da1fd890150b0c6455cb4f58b1952522525"},
    {3, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {3, kFips448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {3, std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {4, "abc",
     "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
    {4, kFips896,
     "09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c3e9fa91746039"},
    {5, "abc",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
     "454d4423643ce80e2a9ac94fa54ca49f"},
    {5, kFips896,
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433a"
     "c7d329eeb6dd26545e96e55b874be909"},
};

TEST(DigestFactoryTest, KnownAnswers) {
  for (const Vector& v : kVectors) {
    // The failure text gives the identifier and the message length, not the message, which can be
    // a million bytes long.
    EXPECT_EQ(DigestOf(v.id, v.message), v.digest)
        << "id " << v.id << ", " << v.message.size() << " bytes";
  }
}

TEST(DigestFactoryTest, DigestLengthsPerIdentifier) {
  const std::pair<int32_t, int32_t> sizes[] = {{1, 20}, {2, 28}, {3, 32}, {4, 48},
                                               {5, 64}, {6, 16}, {7, 16}, {8, 16}};
  for (auto [id, size] : sizes) {
    EXPECT_EQ(DigestFactory::Create(id)->GetDigestSize(), size) << id;
  }
  EXPECT_EQ(DigestFactory::Create(DigestId::Md4)->AlgorithmName(), "md4");
}

TEST(DigestFactoryTest, UnknownIdentifiersFail) {
  // 0 and 9 lie just outside the supported range of 1 to 8.
  for (int32_t id : {0, 9, -1, 100, INT32_MIN}) {
    try {
      DigestFactory::Create(id);
      ADD_FAILURE() << id;
    } catch (const InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), "Unsupported hash algorithm.") << id;
    }
  }
}

TEST(DigestFactoryTest, IncrementalEqualsOneShotAndFinishResets) {
  std::vector<uint8_t> data(5000);
  // The multiplier is odd, so any 256 consecutive bytes hold all 256 values and a misplaced piece
  // changes the input.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 131 + 7);
  for (int32_t id = 1; id <= 8; ++id) {
    auto oneShot = DigestFactory::Create(id);
    const size_t size = static_cast<size_t>(oneShot->GetDigestSize());
    std::vector<uint8_t> expected(size);
    oneShot->BlockUpdate(data, 0, static_cast<int32_t>(data.size()));
    oneShot->DoFinal(expected, 0);

    // Uneven pieces that cross every block boundary, and empty updates.
    DigestAdapter pieces(DigestFactory::Create(id));
    int32_t at = 0;
    // The steps run 0, 17, 34 and so on up to 187, then wrap to 1 (204 - 203). The first update is
    // therefore empty, and it is the step, not the position, that gets the loop past it.
    for (int32_t step = 0; at < static_cast<int32_t>(data.size()); step = (step + 17) % 203) {
      // The last piece is cut to what remains, so the pieces cover the data exactly once.
      const int32_t n = std::min<int32_t>(step, static_cast<int32_t>(data.size()) - at);
      pieces.BlockUpdate(data, at, n);
      at += n;
    }
    // Written at an offset into a larger array.
    std::vector<uint8_t> out(size + 10, 0xAA);
    EXPECT_EQ(pieces.DoFinal(out, 5), static_cast<int32_t>(size));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 5, out.begin() + 5 + static_cast<long>(size)), expected) << id;
    EXPECT_EQ(out[4], 0xAA);
    EXPECT_EQ(out[5 + size], 0xAA);

    // After DoFinal the context is back in its initial state, as after Reset.
    std::vector<uint8_t> again(size), empty(size);
    pieces.DoFinal(again, 0);
    auto fresh = DigestFactory::Create(id);
    // With 64-byte blocks, 100 bytes leave one processed block and 36 buffered bytes, so Reset has
    // to discard both the chaining state and the partial block.
    fresh->BlockUpdate(data, 0, 100);
    fresh->Reset();
    fresh->DoFinal(empty, 0);
    EXPECT_EQ(again, empty) << id;
  }
}

TEST(DigestFactoryTest, RangesOutsideTheArraysFail) {
  auto digest = DigestFactory::Create(DigestId::Sha256);
  std::vector<uint8_t> in(10), out(32);
  EXPECT_THROW(digest->BlockUpdate(in, -1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(digest->BlockUpdate(in, 0, -1), ArgumentOutOfRangeException);
  // The start is valid but 5 + 6 = 11 runs past the 10 bytes, which gives the general argument
  // error rather than the out-of-range one used for negative values.
  EXPECT_THROW(digest->BlockUpdate(in, 5, 6), ArgumentException);
  // Added as 32-bit integers these two would wrap to -2 and look like a valid end, so the range
  // check must not depend on that sum.
  EXPECT_THROW(digest->BlockUpdate(in, INT32_MAX, INT32_MAX), ArgumentException);
  // A 32-byte digest at offset 1 needs 33 bytes.
  EXPECT_THROW(digest->DoFinal(out, 1), ArgumentException);
  EXPECT_THROW(digest->DoFinal(out, -1), ArgumentOutOfRangeException);
  std::vector<uint8_t> small(31);
  EXPECT_THROW(digest->DoFinal(small, 0), ArgumentException);
  // None of the refused calls touched the state.
  digest->BlockUpdate(in, 10, 0);
  digest->DoFinal(out, 0);
  EXPECT_EQ(Hex(out), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace nelto
