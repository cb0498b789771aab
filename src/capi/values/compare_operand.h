// The other operand of the CompareTo(object) exports of the value types.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "capi/runtime.h"
#include "foundation/exception.h"
#include "foundation/object.h"
#include "nelto/nelto_types.h"

namespace nelto::capi::values {

// Nothing for 0 or an unknown handle (every value sorts after null), the value
// when the object is a T, and an argument error with mustBe ("Arg_MustBeByte")
// for an object of any other kind.
template <class T>
std::optional<T> CompareOperand(NeltoHandle obj, std::string_view mustBe) {
  const std::shared_ptr<Object> object = HandleTable::Find(obj);
  if (!object) return std::nullopt;
  const auto* other = dynamic_cast<const Boxed<T>*>(object.get());
  if (other == nullptr) throw ArgumentException(mustBe);
  return other->value;
}

}  // namespace nelto::capi::values
