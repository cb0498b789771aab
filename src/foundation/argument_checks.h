// The range check shared by the indexers and setters of the foundation and the
// drawing code.
#pragma once

#include <cstdint>
#include <string_view>

namespace nelto {

namespace ArgumentChecks {
// The failure of CheckRange, kept out of line so the check itself stays cheap.
[[noreturn]] void ThrowOutOfRange(int32_t min, int32_t max, std::string_view paramName);

// Both bounds are inclusive; an empty list passes 0 and -1, so every index fails.
inline void CheckRange(int32_t value, int32_t min, int32_t max, std::string_view paramName) {
  if (value < min || value > max) ThrowOutOfRange(min, max, paramName);
}
}  // namespace ArgumentChecks

// Messages shared by the collections and the checks, word for word.
namespace collection_messages {
inline constexpr std::string_view NonNegative = "Expected a non-negative value.";
inline constexpr std::string_view CapacityBelowSize = "The specified capacity is less than the current size.";
inline constexpr std::string_view InvalidOffsetLength = "The given index or/and count specify an invalid offset length.";
inline constexpr std::string_view Duplicate = "duplicate";
inline constexpr std::string_view DuplicateKey = "A value with the specified key has already been added.";
inline constexpr std::string_view VersionChanged = "The dictionary has been changed, the enumeration can not proceed.";
inline constexpr std::string_view NotStarted = "An enumeration should be started before accessing current key or value.";
}  // namespace collection_messages

}  // namespace nelto
