// The common base of every object the C interface can hand out as a handle.
// Reference kinds derive from it directly; values are wrapped in Boxed<T>.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

namespace nelto {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;
};

// A copy of a value of a value kind, held behind a handle. The exact type of the
// value is the type tag: a Boxed<int16_t> is never taken for a Boxed<int32_t>.
template <class T>
class Boxed final : public Object {
 public:
  explicit Boxed(T v) : value(std::move(v)) {}
  T value;
};

}  // namespace nelto
