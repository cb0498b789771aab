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

#include "foundation/object.h"

namespace nelto::capi {

using Value = std::shared_ptr<Object>;
using Arguments = std::vector<Value>;

struct TypeDesc {
  std::type_index type = typeid(void);  // void: no type (a method without result)
  bool isGeneralObject = false;         // accepts every value
  bool isEnum32 = false;                // an enumeration over int32
  // Whether a value is an instance of this type (this type, derived, implemented).
  std::function<bool(const Object*)> isInstance;
};

// The declared type of a value kind T or a reference kind T.
template <class T>
TypeDesc TypeOf() {
  TypeDesc d;
  if constexpr (std::is_void_v<T>) {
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
    d.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
  } else {
    d.type = typeid(T);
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
  // Fields and properties: read and write (write may be empty: read-only).
  std::function<Value(Object& self)> get;
  std::function<void(Object& self, const Value& value)> set;
  // Methods: call with arguments that passed the argument match.
  std::function<Value(Object& self, const Arguments& args)> call;
};

// The member table of the exact dynamic type of an object, or null.
const std::vector<MemberInfo>* FindMemberTable(const std::type_index& type);

// Builders that the per-type tables use. Each keeps the table's order rule:
// methods first, then properties, then fields.
class MemberTableBuilder {
 public:
  MemberTableBuilder& Method(std::string name, TypeDesc result, std::vector<TypeDesc> parameters,
                             std::function<Value(Object&, const Arguments&)> call);
  MemberTableBuilder& Property(std::string name, TypeDesc type, std::function<Value(Object&)> get,
                               std::function<void(Object&, const Value&)> set = {});
  MemberTableBuilder& Field(std::string name, TypeDesc type, std::function<Value(Object&)> get,
                            std::function<void(Object&, const Value&)> set = {});
  // Also lists get_<Name> (and set_<Name> when writable) among the methods.
  MemberTableBuilder& PropertyWithAccessors(std::string name, TypeDesc type, std::function<Value(Object&)> get,
                                            std::function<void(Object&, const Value&)> set = {});
  std::vector<MemberInfo> Build();

 private:
  std::vector<MemberInfo> methods_, properties_, fields_;
};

// Registers the table of one exact type; done once, at first use of the tables.
void RegisterMemberTable(std::type_index type, std::vector<MemberInfo> table);

// Table providers, one per family of types, called once.
void RegisterOcrMemberTables();
void RegisterValueMemberTables();

// Boxing helpers for the tables.
template <class T>
Value Box(T value) {
  return std::make_shared<Boxed<T>>(std::move(value));
}
template <class T>
const T& Unbox(const Value& v) {
  return static_cast<const Boxed<T>&>(*v).value;
}
template <class T>
T& Self(Object& self) {
  return static_cast<Boxed<T>&>(self).value;
}

}  // namespace nelto::capi
