// A handle array as a host passes it: a null array with a count above 0 is
// the null-argument error, as a null byte buffer is, never a read of address 0.
#include <gtest/gtest.h>

#include <string>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace {

using host::W;

TEST(HandleArrayHostTest, ANullArrayFailsBeforeAnyHandleIsRead) {
  ErrorSlot slot;
  const NeltoHandle matches = NL(Regex_MatchesI)(NL(Regex_CreateRegexP)(W(U"a"), &slot), W(U"aa"), &slot);
  ASSERT_FALSE(slot.failed()) << slot.message();
  const NeltoHandle one[] = {matches};
  struct Case {
    const char* call;
    NeltoHandle collection;
    const NeltoHandle* array;
    int32_t count;
    const char* failure;
  } cases[] = {
      {"ICollectionT_CopyTo(0, NULL, 1, 0)", 0, nullptr, 1, "ArgumentNull_Generic Arg_ParamName_Name, array"},
      {"ICollectionT_CopyTo(matches, NULL, 1, 0)", matches, nullptr, 1, "ArgumentNull_Generic Arg_ParamName_Name, array"},
      {"ICollectionT_CopyTo(matches, NULL, 0x7FFFFFFF, 0)", matches, nullptr, 0x7FFFFFFF,
       "ArgumentNull_Generic Arg_ParamName_Name, array"},
      // A count of 0 reads nothing; a negative count is an overflow whatever the address.
      {"ICollectionT_CopyTo(matches, NULL, 0, 0)", matches, nullptr, 0, "Arg_NullReferenceException"},
      {"ICollectionT_CopyTo(matches, NULL, -1, 0)", matches, nullptr, -1, "Arg_OverflowException"},
      // A match collection has no member of that name.
      {"ICollectionT_CopyTo(matches, {matches}, 1, 0)", matches, one, 1, "Arg_NullReferenceException"},
  };
  for (const Case& c : cases) {
    ErrorSlot error;
    NL(ICollectionT_CopyTo)(c.collection, c.array, c.count, 0, &error);
    EXPECT_EQ(error.head(), c.failure) << c.call;
  }
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
