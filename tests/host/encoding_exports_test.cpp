// Encodings as a host reaches them: through the loaded library, in a process
// that has made no built-in engine yet, with the truth bytes read the way the
// calling convention leaves them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace {

const NeltoChar* W(const char32_t* s) { return reinterpret_cast<const NeltoChar*>(s); }

TEST(HostEncodingTest, ExtraCodePagesWaitForTheFirstBuiltInEngine) {
  ErrorSlot slot;
  EXPECT_EQ(NL(Encoding_GetEncoding)(1252, &slot), 0u);
  EXPECT_EQ(slot.head(), "NotSupported_NoCodepageData, 1252");
  slot.clear();
  EXPECT_EQ(NL(Encoding_GetEncodingN)(W(U"shift_jis"), &slot), 0u);
  EXPECT_EQ(slot.head().rfind("Argument_EncodingNotSupported", 0), 0u) << slot.message();
  slot.clear();
  // The base set needs no registration, by number or by any of its names.
  const NeltoHandle latin1 = NL(Encoding_GetEncodingN)(W(U"ISO_8859-1:1987"), &slot);
  ASSERT_FALSE(slot.failed()) << slot.message();
  EXPECT_EQ(NL(Encoding_get_CodePage)(latin1, &slot), 28591);
  EXPECT_EQ(TakeText(NL(Encoding_get_EncodingName)(latin1, &slot)), "Western European (ISO)");
  NL(Nelto_FreeAllAllocated)();
}

TEST(HostEncodingTest, TruthBytesAndBareBlocks) {
  ErrorSlot slot;
  const NeltoHandle latin1 = NL(Encoding_GetEncoding)(28591, &slot);
  const NeltoHandle utf8 = NL(Encoding_get_UTF8)(&slot);
  EXPECT_EQ(NLW(Encoding_IsAlwaysNormalizedF)(latin1, 1, &slot), 1u);
  EXPECT_EQ(NLW(Encoding_IsAlwaysNormalizedF)(latin1, 2, &slot), 0u);
  EXPECT_EQ(NLW(Encoding_get_IsSingleByte)(latin1, &slot), 1u);
  EXPECT_EQ(NLW(Encoding_Equals)(utf8, NL(Encoding_GetEncoding)(0, &slot), &slot), 0u);
  ASSERT_FALSE(slot.failed()) << slot.message();

  // Latin-1 "é" re-encoded as UTF-8: a bare block of exactly the two bytes.
  const uint8_t e = 0xE9;
  auto* block = static_cast<uint8_t*>(NL(Encoding_Convert)(latin1, utf8, &e, 1, &slot));
  ASSERT_NE(block, nullptr) << slot.message();
  EXPECT_EQ(block[0], 0xC3);
  EXPECT_EQ(block[1], 0xA9);
  NL(Nelto_FreeHGlobal)(block);
  EXPECT_EQ(NL(Encoding_Convert)(latin1, utf8, &e, 0, &slot), nullptr);
  EXPECT_FALSE(slot.failed());
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
