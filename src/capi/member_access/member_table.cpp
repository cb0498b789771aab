#include "capi/member_access/member_table.h"

#include <mutex>
#include <unordered_map>

namespace nelto::capi {

namespace {

std::unordered_map<std::type_index, std::vector<MemberInfo>>& Tables() {
  static auto* tables = new std::unordered_map<std::type_index, std::vector<MemberInfo>>();
  return *tables;
}

std::mutex& TablesMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}

void RegisterOnce() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterDescribedMemberTables(); });
}

}  // namespace

void RegisterMemberTable(std::type_index type, std::vector<MemberInfo> table) {
  std::lock_guard lock(TablesMutex());
  Tables()[type] = std::move(table);
}

void RegisterMemberTableForTest(std::type_index type, std::vector<MemberInfo> table) {
  RegisterOnce();
  RegisterMemberTable(type, std::move(table));
}

const std::vector<MemberInfo>* FindMemberTable(const std::type_index& type) {
  RegisterOnce();
  // Tables are only added, never removed, and entries of an unordered map stay
  // where they are when others are added.
  std::lock_guard lock(TablesMutex());
  auto it = Tables().find(type);
  return it == Tables().end() ? nullptr : &it->second;
}

MemberTableBuilder& MemberTableBuilder::Method(std::string name, TypeDesc result, std::vector<TypeDesc> parameters,
                                               MemberFunction call) {
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Method;
  m.declared = std::move(result);
  m.parameters = std::move(parameters);
  m.call = std::move(call);
  methods_.push_back(std::move(m));
  return *this;
}

MemberTableBuilder& MemberTableBuilder::Property(std::string name, TypeDesc type, MemberFunction get,
                                                 MemberFunction set) {
  // The accessors, as the methods they are.
  Method("get_" + name, type, {}, get);
  if (set) {
    Method("set_" + name, TypeOf<void>(), {type}, [set](const Value& self, const Arguments& args) {
      set(self, args);
      return Value();
    });
  }
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Property;
  m.declared = std::move(type);
  m.get = std::move(get);
  m.set = std::move(set);
  properties_.push_back(std::move(m));
  return *this;
}

MemberTableBuilder& MemberTableBuilder::Field(std::string name, TypeDesc type, MemberFunction get,
                                              MemberFunction set) {
  MemberInfo m;
  m.name = std::move(name);
  m.kind = MemberKind::Field;
  m.declared = std::move(type);
  m.get = std::move(get);
  m.set = std::move(set);
  fields_.push_back(std::move(m));
  return *this;
}

std::vector<MemberInfo> MemberTableBuilder::Build() {
  std::vector<MemberInfo> table = std::move(methods_);
  for (auto& p : properties_) table.push_back(std::move(p));
  for (auto& f : fields_) table.push_back(std::move(f));
  return table;
}

}  // namespace nelto::capi
