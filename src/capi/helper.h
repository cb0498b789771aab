// The handle vocabulary of the exports: Out registers an object or a value as a
// new handle, In resolves a handle back as the kind the caller expects, Need
// resolves one the operation cannot do without.
//
// Reference kinds (classes deriving from Object) resolve by is-a: a handle of a
// derived class serves where its base is expected. Value kinds are boxed copies
// with an exact type tag: an Int16 handle is no Int32 handle.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "capi/runtime.h"
#include "foundation/exception.h"
#include "foundation/object.h"

namespace nelto::capi {

template <class T>
inline constexpr bool kIsReferenceKind = std::is_base_of_v<Object, T>;

// Reference kinds: a new handle of the shared object; 0 for null.
template <class T>
  requires kIsReferenceKind<T>
Handle Out(const std::shared_ptr<T>& object) {
  return HandleTable::Register(std::static_pointer_cast<Object>(object));
}

// Value kinds: a new handle of a copy of the value.
template <class T>
  requires(!kIsReferenceKind<T>)
Handle Out(const T& value) {
  return HandleTable::Register(std::make_shared<Boxed<T>>(value));
}

// Reference kinds: the object, null for 0 or an unknown handle. Value kinds: a
// copy of the value, the default value for 0 or an unknown handle. A handle of
// another kind fails with "Arg_InvalidCastException".
template <class T>
auto In(Handle handle) {
  if constexpr (std::is_same_v<T, Object>) {
    return HandleTable::Find(handle);
  } else if constexpr (kIsReferenceKind<T>) {
    std::shared_ptr<Object> object = HandleTable::Find(handle);
    if (!object) return std::shared_ptr<T>();
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) throw InvalidCastException();
    return typed;
  } else {
    // The value is copied out under the table's lock: no reference taken.
    // Boxed<T> is final, so the exact type test is the cast, without the walk
    // of a dynamic_cast.
    bool otherKind = false;
    T value{};
    {
      const HandleTable::LockedObject object(handle);
      if (const Object* target = object.get()) {
        if (typeid(*target) == typeid(Boxed<T>)) value = static_cast<const Boxed<T>*>(target)->value;
        else otherKind = true;
      }
    }
    if (otherKind) throw InvalidCastException();
    return value;
  }
}

// Reference kinds, where the operation needs the object: 0 or an unknown handle
// fails with "Arg_NullReferenceException".
template <class T>
  requires kIsReferenceKind<T>
std::shared_ptr<T> Need(Handle handle) {
  auto object = In<T>(handle);
  if (!object) throw NullReferenceException();
  return object;
}

}  // namespace nelto::capi
