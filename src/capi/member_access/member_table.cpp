#include "capi/member_access/member_table.h"

#include <mutex>
#include <unordered_map>

namespace nelto::capi {

namespace {

std::unordered_map<std::type_index, std::vector<MemberInfo>>& Tables() {
  static auto* tables = new std::unordered_map<std::type_index, std::vector<MemberInfo>>();
  return *tables;
}

}  // namespace

void RegisterMemberTable(std::type_index type, std::vector<MemberInfo> table) {
  Tables()[type] = std::move(table);
}

const std::vector<MemberInfo>* FindMemberTable(const std::type_index& type) {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterOcrMemberTables();
    RegisterValueMemberTables();
  });
  auto it = Tables().find(type);
  return it == Tables().end() ? nullptr : &it->second;
}

MemberTableBuilder& MemberTableBuilder::Method(std::string name, TypeDesc result, std::vector<TypeDesc> parameters,
                                               std::function<Value(Object&, const Arguments&)> call) {
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Method;
  m.declared = std::move(result);
  m.parameters = std::move(parameters);
  m.call = std::move(call);
  methods_.push_back(std::move(m));
  return *this;
}

MemberTableBuilder& MemberTableBuilder::Property(std::string name, TypeDesc type, std::function<Value(Object&)> get,
                                                 std::function<void(Object&, const Value&)> set) {
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Property;
  m.declared = std::move(type);
  m.get = std::move(get);
  m.set = std::move(set);
  properties_.push_back(std::move(m));
  return *this;
}

MemberTableBuilder& MemberTableBuilder::Field(std::string name, TypeDesc type, std::function<Value(Object&)> get,
                                              std::function<void(Object&, const Value&)> set) {
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Field;
  m.declared = std::move(type);
  m.get = std::move(get);
  m.set = std::move(set);
  fields_.push_back(std::move(m));
  return *this;
}

MemberTableBuilder& MemberTableBuilder::PropertyWithAccessors(std::string name, TypeDesc type,
                                                              std::function<Value(Object&)> get,
                                                              std::function<void(Object&, const Value&)> set) {
  Method("get_" + name, type, {}, [get](Object& self, const Arguments&) { return get(self); });
  if (set) {
    Method("set_" + name, TypeOf<void>(), {type}, [set](Object& self, const Arguments& args) {
      set(self, args.at(0));
      return Value();
    });
  }
  return Property(std::move(name), std::move(type), std::move(get), std::move(set));
}

std::vector<MemberInfo> MemberTableBuilder::Build() {
  std::vector<MemberInfo> table = std::move(methods_);
  for (auto& p : properties_) table.push_back(std::move(p));
  for (auto& f : fields_) table.push_back(std::move(f));
  return table;
}

}  // namespace nelto::capi
