// Helper<T>: registers objects and values as handles and resolves handles back,
// checking the kind the caller expects.
//
// Reference kinds (classes deriving from Object) resolve by is-a: a handle of a
// derived class serves where its base is expected. Value kinds are boxed copies
// with an exact type tag: an Int16 handle is no Int32 handle.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "capi/runtime.h"
#include "foundation/exception.h"
#include "foundation/object.h"

namespace nelto::capi {

template <class T>
struct Helper {
  static constexpr bool kIsReference = std::is_base_of_v<Object, T>;

  // Reference kinds: a new handle of the shared object; 0 for null.
  static Handle ObjectToPtr(const std::shared_ptr<T>& object)
    requires kIsReference
  {
    return HandleTable::Register(std::static_pointer_cast<Object>(object));
  }

  // Value kinds: a new handle of a copy of the value.
  static Handle ObjectToPtr(const T& value)
    requires(!kIsReference)
  {
    return HandleTable::Register(std::make_shared<Boxed<T>>(value));
  }

  // Reference kinds: the object, null for 0 or an unknown handle, an
  // invalid-cast failure for an object of another kind.
  static std::shared_ptr<T> PtrToObject(Handle handle)
    requires kIsReference
  {
    std::shared_ptr<Object> object = HandleTable::Find(handle);
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return object;
    } else {
      auto typed = std::dynamic_pointer_cast<T>(object);
      if (!typed) throw InvalidCastException();
      return typed;
    }
  }

  // Value kinds: a copy of the value, the default value for 0 or an unknown
  // handle, an invalid-cast failure for a value of another type.
  static T PtrToObject(Handle handle)
    requires(!kIsReference)
  {
    std::shared_ptr<Object> object = HandleTable::Find(handle);
    if (!object) return T{};
    auto* boxed = dynamic_cast<Boxed<T>*>(object.get());
    if (boxed == nullptr) throw InvalidCastException();
    return boxed->value;
  }

  // Reference kinds, where the operation needs the object: a null-reference
  // failure for 0 or an unknown handle.
  static std::shared_ptr<T> Require(Handle handle)
    requires kIsReference
  {
    auto object = PtrToObject(handle);
    if (!object) throw NullReferenceException();
    return object;
  }
};

}  // namespace nelto::capi
