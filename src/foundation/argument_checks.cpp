/*
 * Builds the message for a failed range check: CheckRange(5, 0, 3, "index") reports "Expected a
 * value between 0 and 3."
 */
#include "foundation/argument_checks.h"

#include <string>

#include "foundation/exception.h"

namespace nelto {

void ArgumentChecks::ThrowOutOfRange(int32_t min, int32_t max, std::string_view paramName) {
  std::string message = "Expected a value between " + std::to_string(min) + " and " + std::to_string(max) + ".";
  throw ArgumentOutOfRangeException(paramName, message);
}

}  // namespace nelto
