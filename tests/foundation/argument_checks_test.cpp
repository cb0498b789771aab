/*
 * Exercises ArgumentChecks::CheckRange from both sides: values on or between the bounds must pass,
 * and values beyond them must throw ArgumentOutOfRangeException. Failing calls run inside
 * FailureMessage, whose result is compared with the full expected text, so the wording, both
 * bounds and the parameter name are all fixed by these tests.
 */
#include "foundation/argument_checks.h"

#include <gtest/gtest.h>

#include <climits>

#include "foundation/exception.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::FailureMessage;

TEST(ArgumentChecksTest, PassesInsideTheInclusiveBounds) {
  struct Case { int32_t value, min, max; };
  // A range of one value, -3..-3, accepts that value. The last case spans the whole int32_t range,
  // where INT_MAX - INT_MIN would overflow.
  for (const Case& c : {Case{0, 0, 4}, Case{4, 0, 4}, Case{-3, -3, -3}, Case{INT_MIN, INT_MIN, INT_MAX}}) {
    EXPECT_NO_THROW(ArgumentChecks::CheckRange(c.value, c.min, c.max, "index")) << c.value;
  }
}

TEST(ArgumentChecksTest, FailsOutsideWithTheBoundsInTheMessage) {
  struct Case { int32_t value, min, max; const char* name; const char* message; };
  const Case cases[] = {
      {5, 0, 4, "index", "Expected a value between 0 and 4. Arg_ParamName_Name, index"},
      {-1, 0, 4, "index", "Expected a value between 0 and 4. Arg_ParamName_Name, index"},
      // An empty list checks against 0..-1, so even index 0 fails.
      {0, 0, -1, "index", "Expected a value between 0 and -1. Arg_ParamName_Name, index"},
      {INT_MAX, INT_MIN, 7, "alpha",
       "Expected a value between -2147483648 and 7. Arg_ParamName_Name, alpha"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>(
                  [&] { ArgumentChecks::CheckRange(c.value, c.min, c.max, c.name); }),
              c.message);
  }
  try {
    ArgumentChecks::CheckRange(9, 0, 1, "value");
  } catch (const ArgumentOutOfRangeException& e) {
    // The exception also carries the bare parameter name, apart from the message text.
    EXPECT_EQ(e.ParamName(), "value");
  }
}

}  // namespace
}  // namespace nelto
