// Regular expressions as a host reaches them through the loaded library: a
// match collection counted and walked with the collection exports, its
// matches read by member name, and the truth bytes as the calling convention
// leaves them.
#include <gtest/gtest.h>

#include <string>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace {

const NeltoChar* W(const char32_t* s) { return reinterpret_cast<const NeltoChar*>(s); }

TEST(HostRegexTest, WalkMatchesAndReadThemByName) {
  ErrorSlot slot;
  const NeltoHandle r = NL(Regex_CreateRegexPO)(W(U"(?<word>\\w+)@(\\d)"), 0, &slot);
  ASSERT_FALSE(slot.failed()) << slot.message();
  const NeltoHandle all = NL(Regex_MatchesI)(r, W(U"ab@1 cd@2 x@"), &slot);
  EXPECT_EQ(NL(ICollection_get_Count)(all, &slot), 2);
  const NeltoHandle e = NL(IEnumerable_GetEnumerator)(all, &slot);
  std::string seen;
  while (NLW(IEnumerator_MoveNext)(e, &slot) == 1u) {
    const NeltoHandle m = NL(IEnumerator_get_Current)(e, &slot);
    seen += std::to_string(NL(Nelto_GetIntValue)(m, W(U"Index"), nullptr)) + ":" +
            TakeText(NL(Nelto_GetStringValue)(m, W(U"Value"), nullptr)) + " ";
  }
  ASSERT_FALSE(slot.failed()) << slot.message();
  EXPECT_EQ(seen, "0:ab@1 5:cd@2 ");
  EXPECT_EQ(NLW(Regex_get_RightToLeft)(r, &slot), 0u);
  EXPECT_EQ(NLW(Regex_IsMatchIP)(W(U"x1"), W(U"\\d"), &slot), 1u);
  EXPECT_EQ(NL(Regex_GroupNumberFromName)(r, W(U"word"), &slot), 2) << "the unnamed group comes first";
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
