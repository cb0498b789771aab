/*
 * Checks that an MD4 digest becomes a GUID whose byte image, text form and integer views agree,
 * and that a single changed bit gives another GUID.
 */
#include "foundation/digest/content_digest.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace nelto {
namespace {

std::vector<uint8_t> Of(std::string_view s) { return {s.begin(), s.end()}; }

TEST(ContentDigestTest, EmptyInputGivesTheMd4OfNothingAsAGuid) {
  const Guid g = ContentDigest::ComputeMd4Guid({});
  EXPECT_EQ(g.ToString(), "e0cfd631-6ad1-31e9-b73c-59d7e0c089c0");
  // The byte image is the digest itself (31d6cfe0d16ae931b73c59d7e0c089c0).
  const std::array<uint8_t, 16> digest = {0x31, 0xd6, 0xcf, 0xe0, 0xd1, 0x6a, 0xe9, 0x31,
                                          0xb7, 0x3c, 0x59, 0xd7, 0xe0, 0xc0, 0x89, 0xc0};
  EXPECT_EQ(g.ToByteArray(), digest);
  // The fields read the digest little-endian: bytes 31 d6 cf e0 become 0xe0cfd631 and d1 6a
  // becomes 0x6ad1. The last eight bytes keep their order in the text form, but the third and
  // fourth words still read them little-endian, so b7 3c 59 d7 gives 0xd7593cb7.
  EXPECT_EQ(g.Data1(), 0xe0cfd631u);
  EXPECT_EQ(g.Data2(), 0x6ad1);
  EXPECT_EQ(g.Data3(), 0x31e9);
  EXPECT_EQ(g.Words(), (std::array<uint32_t, 4>{0xe0cfd631u, 0x31e96ad1u, 0xd7593cb7u, 0xc089c0e0u}));
}

TEST(ContentDigestTest, EqualContentEqualGuidsOneByteApartDiffers) {
  // RFC 1320: MD4("abc") = a448017aaf21d8525fc10ae87aa6729d.
  EXPECT_EQ(ContentDigest::ComputeMd4Guid(Of("abc")).ToString(), "7a0148a4-21af-52d8-5fc1-0ae87aa6729d");

  std::vector<uint8_t> a(4096);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(i);
  std::vector<uint8_t> b = a;
  EXPECT_EQ(ContentDigest::ComputeMd4Guid(a), ContentDigest::ComputeMd4Guid(b));
  b[2000] ^= 1;
  EXPECT_NE(ContentDigest::ComputeMd4Guid(a), ContentDigest::ComputeMd4Guid(b));
}

}  // namespace
}  // namespace nelto
