// Member access by name: twelve exports without an error slot that never fail
// outwards. A read that finds nothing gives its kind's zero; a write does nothing.
#include <string>

#include "capi/error_frame.h"
#include "capi/helper.h"
#include "capi/marshal.h"
#include "capi/member_access/member_access.h"
#include "foundation/date_time.h"
#include "nelto/nelto.h"

using namespace nelto;
using namespace nelto::capi;

namespace {

// The name is converted first, then the parameters, then the member is looked up and unboxed, all
// inside one try. A throw from any of these steps ends as zero, so a caller cannot tell a stored 0
// from a miss or a failure. T and wanted must name the same kind, since the value fetched for
// wanted is unboxed as T.
template <class T>
T ReadTyped(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters, WantedKind wanted, T zero) {
  try {
    // Has its own statement because C++ leaves the order of call arguments open; this way the name
    // is converted before the parameters.
    const std::u16string member = PtrToString(name);
    const auto value = MemberAccess::GetTyped(handle, member, PtrToString(parameters), wanted);
    return value ? Unbox<T>(*value) : zero;
  } catch (...) {
    return zero;
  }
}

// Runs the body at once and drops whatever it throws, so no exception reaches the host. The
// setters return nothing, which leaves the host without a sign that a write failed. The lambdas
// may capture by reference because the body ends before Quietly returns.
template <class F>
void Quietly(F&& body) {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace

NELTO_EXPORT NeltoHandle Nelto_GetIntPtr(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters) {
  try {
    const std::u16string member = PtrToString(name);
    const auto value = MemberAccess::GetAny(handle, member, PtrToString(parameters));
    // Two reads of one member give two different handles, each with its own reference to free.
    // Register answers 0 for a null object, so a member holding null looks like a miss.
    return value ? HandleTable::Register(*value) : 0;
  } catch (...) {
    return 0;
  }
}

NELTO_EXPORT int32_t Nelto_GetIntValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters) {
  return ReadTyped<int32_t>(handle, name, parameters, WantedKind::Int32, 0);
}

NELTO_EXPORT bool Nelto_GetBoolValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters) {
  return ReadTyped<bool>(handle, name, parameters, WantedKind::Boolean, false);
}

NELTO_EXPORT double Nelto_GetDoubleValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters) {
  return ReadTyped<double>(handle, name, parameters, WantedKind::Double, 0.0);
}

NELTO_EXPORT char* Nelto_GetStringValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters) {
  // Stays apart from ReadTyped because a miss here is a null pointer, not an empty text.
  try {
    const std::u16string member = PtrToString(name);
    const auto value = MemberAccess::GetTyped(handle, member, PtrToString(parameters), WantedKind::Text);
    return value ? StringToPtr(Unbox<std::u16string>(*value)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

NELTO_EXPORT NeltoHandle Nelto_GetDateTimeValue(NeltoHandle handle, const NeltoChar* name,
                                                const NeltoChar* parameters) {
  // ReadTyped absorbs a failed lookup, so this try is for making the handle: 0 means that step
  // threw.
  try {
    // A miss still answers a new handle, of the zero date-time.
    const DateTime value = ReadTyped<DateTime>(handle, name, parameters, WantedKind::DateTime, DateTime{});
    return Helper<DateTime>::ObjectToPtr(value);
  } catch (...) {
    return 0;
  }
}

NELTO_EXPORT void Nelto_SetIntValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                    int32_t value) {
  Quietly([&] {
    const std::u16string member = PtrToString(name);
    MemberAccess::SetTyped(handle, member, PtrToString(parameters), WantedKind::Int32, Box(value));
  });
}

NELTO_EXPORT void Nelto_SetDoubleValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                       double value) {
  Quietly([&] {
    const std::u16string member = PtrToString(name);
    MemberAccess::SetTyped(handle, member, PtrToString(parameters), WantedKind::Double, Box(value));
  });
}

NELTO_EXPORT void Nelto_SetBoolValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                     int32_t value) {
  Quietly([&] {
    const std::u16string member = PtrToString(name);
    // Only the low byte counts: 0x100 writes false, 0x101 and 2 write true.
    MemberAccess::SetTyped(handle, member, PtrToString(parameters), WantedKind::Boolean, Box((value & 0xFF) != 0));
  });
}

NELTO_EXPORT void Nelto_SetStringValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                       const NeltoChar* value) {
  Quietly([&] {
    const std::u16string member = PtrToString(name);
    std::u16string text = PtrToString(value);
    MemberAccess::SetTyped(handle, member, PtrToString(parameters), WantedKind::Text, Box(std::move(text)));
  });
}

NELTO_EXPORT void Nelto_SetDateTimeValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                         NeltoHandle value) {
  Quietly([&] {
    const std::u16string member = PtrToString(name);
    // Resolved before SetTyped is reached, so a throw here leaves the member untouched.
    const DateTime date = Helper<DateTime>::PtrToObject(value);
    MemberAccess::SetTyped(handle, member, PtrToString(parameters), WantedKind::DateTime, Box(date));
  });
}

NELTO_EXPORT void Nelto_SetIntPtr(NeltoHandle handle, const NeltoChar* name, NeltoHandle value) {
  Quietly([&] {
    const std::u16string member = PtrToString(name);
    // Find gives null for 0 and for a handle not in the table alike, and SetAny is called with
    // that null in both cases.
    MemberAccess::SetAny(handle, member, HandleTable::Find(value));
  });
}
