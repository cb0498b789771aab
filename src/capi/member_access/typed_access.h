// The typed reads and writes as the member-access exports take them: the
// member's name and the parameter text as host texts, decoded in that order.
#pragma once

#include <string>

#include "capi/marshal.h"
#include "capi/member_access/member_access.h"
#include "capi/member_access/member_table.h"
#include "nelto/nelto_types.h"

namespace nelto::capi {

// The member's value as a T; zero when no member qualifies.
template <class T>
T ReadTyped(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters, WantedKind wanted, T zero) {
  const std::u16string member = PtrToString(name);
  const auto value = MemberAccess::GetTyped(handle, member, PtrToString(parameters), wanted);
  return value ? Unbox<T>(*value) : zero;
}

void WriteTyped(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters, WantedKind wanted,
                const Value& value);

}  // namespace nelto::capi
