// The members that access by name can reach, declared once per type and used
// for both reading and writing.
//
// Values travel as objects: a value of a value kind is a Boxed<T>, a reference
// is the object itself, no value is null. Enumeration values travel as their
// int32 value; their declared type still says "enumeration", so an int32 read
// qualifies for them and a double read does not.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "capi/shared_values.h"
#include "foundation/object.h"

namespace nelto::capi {

using Value = std::shared_ptr<Object>;
using Arguments = std::vector<Value>;

struct TypeDesc {
  std::type_index type = typeid(void);  // void: no type (a method without result)
  // The type whose member table describes values of this type: Boxed<T> for a
  // value kind, T itself for a reference kind.
  std::type_index tableType = typeid(void);
  bool isGeneralObject = false;         // accepts every value
  bool isEnum32 = false;                // an enumeration over int32
  // Whether a value is an instance of this type (this type, derived, implemented).
  std::function<bool(const Object*)> isInstance;
};

// The declared type of a value kind T or a reference kind T.
template <class T>
TypeDesc TypeOf() {
  TypeDesc d;
  if constexpr (std::is_same_v<T, bool>) {
    return TypeOf<Boolean>();  // one representation of truth values
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    return TypeOf<String>();  // and of texts
  } else if constexpr (std::is_void_v<T>) {
    d.type = typeid(void);
    d.isInstance = [](const Object*) { return false; };
  } else if constexpr (std::is_same_v<T, Object>) {
    d.type = typeid(Object);
    d.isGeneralObject = true;
    d.isInstance = [](const Object* o) { return o != nullptr; };
  } else if constexpr (std::is_enum_v<T>) {
    d.type = typeid(T);
    d.isEnum32 = sizeof(T) == 4;
    d.isInstance = [](const Object*) { return false; };
  } else if constexpr (std::is_base_of_v<Object, T>) {
    d.type = typeid(T);
    d.tableType = typeid(T);
    d.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
  } else {
    d.type = typeid(T);
    d.tableType = typeid(Boxed<T>);
    d.isInstance = [](const Object* o) { return dynamic_cast<const Boxed<T>*>(o) != nullptr; };
  }
  return d;
}

enum class MemberKind { Method, Property, Field };

struct MemberInfo {
  std::string name;
  MemberKind kind = MemberKind::Method;
  TypeDesc declared;
  std::vector<TypeDesc> parameters;  // methods only
  // Fields and properties: read, and write (empty: read-only). A write gets
  // the value as its only argument.
  std::function<Value(const Value& self, const Arguments& none)> get;
  std::function<Value(const Value& self, const Arguments& value)> set;
  // Methods: call with arguments that passed the argument match.
  std::function<Value(const Value& self, const Arguments& args)> call;
};

using MemberFunction = std::function<Value(const Value& self, const Arguments& args)>;

// The member table of the exact dynamic type of an object, or null.
const std::vector<MemberInfo>* FindMemberTable(const std::type_index& type);

// The builder of a type's table, fed in declaration order. It keeps the table's
// order rule: methods first, then properties, then fields.
class MemberTableBuilder {
 public:
  MemberTableBuilder& Method(std::string name, TypeDesc result, std::vector<TypeDesc> parameters,
                             MemberFunction call);
  // Also lists get_<Name> (and set_<Name> when writable) among the methods.
  MemberTableBuilder& Property(std::string name, TypeDesc type, MemberFunction get, MemberFunction set = {});
  MemberTableBuilder& Field(std::string name, TypeDesc type, MemberFunction get, MemberFunction set = {});
  std::vector<MemberInfo> Build();

 private:
  std::vector<MemberInfo> methods_, properties_, fields_;
};

// Registers the table of one exact type; done once, at first use of the tables.
void RegisterMemberTable(std::type_index type, std::vector<MemberInfo> table);

// Registers the tables generated from the type descriptions; called once.
void RegisterDescribedMemberTables();

// Registers a table for tests; replaces one of the same type.
void RegisterMemberTableForTest(std::type_index type, std::vector<MemberInfo> table);

// Boxing helpers for the tables. Truth values and texts box as the bindings'
// Boolean and String, whatever C++ type the member works with.
template <class T>
Value Box(T value) {
  return std::make_shared<Boxed<T>>(std::move(value));
}
inline Value Box(bool value) { return std::make_shared<Boxed<Boolean>>(Boolean{static_cast<uint8_t>(value ? 1 : 0)}); }
inline Value Box(std::u16string text) { return std::make_shared<String>(std::move(text)); }

// The value of a boxed T (the caller has checked the kind).
template <class T>
T Unbox(const Value& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return static_cast<const Boxed<Boolean>&>(*v).value.value != 0;
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    return static_cast<const String&>(*v).value;
  } else if constexpr (std::is_same_v<T, String>) {
    // Texts are objects, never boxed: a text member's setter reads the String itself.
    return static_cast<const String&>(*v);
  } else {
    return static_cast<const Boxed<T>&>(*v).value;
  }
}
template <class T>
T& Self(Object& self) {
  return static_cast<Boxed<T>&>(self).value;
}

}  // namespace nelto::capi
