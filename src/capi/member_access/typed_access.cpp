/*
 * Decodes the host texts of a typed write and passes them on to MemberAccess::SetTyped.
 */
#include "capi/member_access/typed_access.h"

namespace nelto::capi {

void WriteTyped(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters, WantedKind wanted,
                const Value& value) {
  // Decoded in a statement of its own, since the evaluation order of call arguments is
  // unspecified.
  const std::u16string member = PtrToString(name);
  MemberAccess::SetTyped(handle, member, PtrToString(parameters), wanted, value);
}

}  // namespace nelto::capi
