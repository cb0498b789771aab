// Reading, writing and calling members of the object behind a handle by name.
// Nothing here fails outwards: a miss or a failure gives the wanted kind's zero.
#pragma once

#include <optional>
#include <string>

#include "capi/member_access/member_table.h"
#include "capi/runtime.h"

namespace nelto::capi {

// The kinds the typed reads and writes want.
enum class WantedKind { Int32, Boolean, Double, Text, DateTime };

class MemberAccess {
 public:
  // The typed read: the value of the first qualifying candidate, converted to
  // the wanted kind; nullopt when none qualifies or it fails.
  static std::optional<Value> GetTyped(Handle handle, std::u16string_view name, std::u16string_view parameters,
                                       WantedKind wanted);
  // Any member's value, no type test.
  static std::optional<Value> GetAny(Handle handle, std::u16string_view name, std::u16string_view parameters);
  static void SetTyped(Handle handle, std::u16string_view name, std::u16string_view parameters, WantedKind wanted,
                       const Value& value);
  static void SetAny(Handle handle, std::u16string_view name, const Value& value);

  // The type match of a wanted kind against a declared type.
  static bool TypeMatches(WantedKind wanted, const TypeDesc& declared);
  // The argument match of an argument list against parameter types.
  static bool ArgumentsMatch(const std::optional<Arguments>& args, const std::vector<TypeDesc>& parameters);
};

}  // namespace nelto::capi
