// What the generated member rows are made of: a member backed by an export
// calls that export, so the export and the member of the same name cannot
// disagree. Arguments cross as the export takes them (temporary handles, host
// texts), results come back as member-access values, and the blocks and handles
// made on the way are released before the row returns.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "capi/helper.h"
#include "capi/member_access/member_table.h"
#include "capi/runtime.h"
#include "capi/shared_values.h"
#include "foundation/date_time.h"
#include "nelto/nelto_types.h"

namespace nelto::capi {

// An array handed out by member access: its elements as one object.
class ObjectArray final : public Object {
 public:
  explicit ObjectArray(std::vector<std::shared_ptr<Object>> items) : items(std::move(items)) {}
  std::vector<std::shared_ptr<Object>> items;
};

// A byte array handed out by member access.
using ByteArray = std::vector<uint8_t>;

// A handle of a value for the length of one call.
class TempHandle {
 public:
  explicit TempHandle(const Value& value) : handle(HandleTable::Register(value)) {}
  ~TempHandle() { HandleTable::Free(handle); }
  TempHandle(const TempHandle&) = delete;
  TempHandle& operator=(const TempHandle&) = delete;
  const Handle handle;
};

// A text argument in the host's form: the units of a String value (a value of
// another kind is refused).
class HostText {
 public:
  explicit HostText(const Value& value);
  const NeltoChar* c_str() const { return units_.c_str(); }

 private:
  std::basic_string<NeltoChar> units_;
};

// The failure an export reported while it served as a member.
class MemberFailure final : public std::exception {
 public:
  explicit MemberFailure(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// An error slot for one call; Check turns a reported failure into MemberFailure.
class FailureSlot {
 public:
  FailureSlot() = default;
  ~FailureSlot();
  FailureSlot(const FailureSlot&) = delete;
  FailureSlot& operator=(const FailureSlot&) = delete;
  char** slot() { return &text_; }
  void Check();

 private:
  char* text_ = nullptr;
};

// Results of exports, taken over: the object of a handle (which is released),
// the text of a listed block (released), the objects of an array record.
Value TakeHandle(Handle handle);
Value TakeText(char* block);
Value TakeObjects(const IntPtrArray& array);
Value TakeBytes(const IntPtrArray& array);

Value TextValue(std::u16string_view text);
const std::u16string& TextOfValue(const Value& value);

// An argument that passed the argument match for a parameter of type T: an
// enumeration parameter takes the int32 of the parameter text.
template <class T>
T ArgOf(const Value& value) {
  if constexpr (std::is_enum_v<T>) {
    if (const auto* number = dynamic_cast<const Boxed<int32_t>*>(value.get())) return static_cast<T>(number->value);
  }
  return Unbox<T>(value);
}

// A value setter of the bindings answers a new value; member access writes it
// into the copy behind the handle it was given.
template <class T>
void WriteBack(const Value& self, Handle written) {
  T value = In<T>(written);
  HandleTable::Free(written);
  Self<T>(*self) = std::move(value);
}

// The members every object inherits, for types that do not declare their own.
Value ReferenceEquals(const Value& self, const Arguments& args);
Value ReferenceHash(const Value& self, const Arguments& args);

int32_t HashOfValue(int32_t value);
int32_t HashOfValue(int64_t value);
int32_t HashOfValue(uint32_t value);
int32_t HashOfValue(uint64_t value);
int32_t HashOfValue(float value);
int32_t HashOfValue(const DateTime& value);

template <class T>
Value ValueEquals(const Value& self, const Arguments& args) {
  const auto* other = dynamic_cast<const Boxed<T>*>(args.at(0).get());
  return Box(other != nullptr && other->value == Self<T>(*self));
}

template <class T>
Value ValueHash(const Value& self, const Arguments&) {
  return Box<int32_t>(HashOfValue(Self<T>(*self)));
}

}  // namespace nelto::capi
