#include "capi/member_access/member_access.h"

#include <cstdint>

#include "capi/member_access/parameter_text.h"
#include "foundation/date_time.h"
#include "foundation/utf.h"

namespace nelto::capi {

namespace {

std::type_index WantedType(WantedKind wanted) {
  switch (wanted) {
    case WantedKind::Int32: return typeid(int32_t);
    case WantedKind::Boolean: return typeid(Boolean);
    case WantedKind::Double: return typeid(double);
    case WantedKind::Text: return typeid(String);
    case WantedKind::DateTime: return typeid(DateTime);
  }
  return typeid(void);
}

// The argument's own type as a wanted kind, where it is one.
std::optional<WantedKind> KindOf(const Object* value) {
  if (dynamic_cast<const Boxed<int32_t>*>(value)) return WantedKind::Int32;
  if (dynamic_cast<const Boxed<Boolean>*>(value)) return WantedKind::Boolean;
  if (dynamic_cast<const Boxed<double>*>(value)) return WantedKind::Double;
  if (dynamic_cast<const String*>(value)) return WantedKind::Text;
  if (dynamic_cast<const Boxed<DateTime>*>(value)) return WantedKind::DateTime;
  return std::nullopt;
}

// The two properties of a nullable wrapper, or null when the type is none: its
// first declared property is HasValue, its second Value.
struct NullableShape {
  const MemberInfo* hasValue;
  const MemberInfo* value;
};

std::optional<NullableShape> NullableOf(const std::type_index& tableType) {
  const auto* table = FindMemberTable(tableType);
  if (table == nullptr) return std::nullopt;
  std::vector<const MemberInfo*> properties;
  for (const MemberInfo& m : *table) {
    if (m.kind == MemberKind::Property) properties.push_back(&m);
  }
  if (properties.size() < 2 || properties[0]->name != "HasValue" || properties[1]->name != "Value")
    return std::nullopt;
  return NullableShape{properties[0], properties[1]};
}

// A value of the wanted kind from what a member gave; nullopt when it holds
// another kind (a general object member holding something else) or is a
// nullable without value.
std::optional<Value> Convert(const Value& v, WantedKind wanted) {
  if (!v) return std::nullopt;
  if (KindOf(v.get()) == wanted) return v;
  const Object& object = *v;
  if (auto nullable = NullableOf(typeid(object))) {
    const Value has = nullable->hasValue->get(v, {});
    if (!has || KindOf(has.get()) != WantedKind::Boolean || !Unbox<bool>(has)) return std::nullopt;
    return Convert(nullable->value->get(v, {}), wanted);
  }
  return std::nullopt;
}

struct Target {
  std::shared_ptr<Object> object;
  std::vector<const MemberInfo*> candidates;
};

std::optional<Target> Resolve(Handle handle, std::u16string_view name) {
  auto entry = HandleTable::Entry(handle);
  if (!entry || !entry->object) return std::nullopt;
  const auto* table = FindMemberTable(entry->type);
  if (table == nullptr) return std::nullopt;
  const std::string wanted = ToUtf8(name);
  const bool prefix = !wanted.empty() && wanted.back() == '*';
  const std::string stem = prefix ? wanted.substr(0, wanted.size() - 1) : wanted;
  Target target{entry->object, {}};
  for (const MemberInfo& m : *table) {
    if (prefix ? m.name.compare(0, stem.size(), stem) == 0 : m.name == wanted) target.candidates.push_back(&m);
  }
  return target;
}

}  // namespace

bool MemberAccess::TypeMatches(WantedKind wanted, const TypeDesc& declared) {
  if (declared.type == WantedType(wanted)) return true;
  if (declared.isGeneralObject) return true;
  if (declared.isEnum32 && wanted == WantedKind::Int32) return true;
  if (auto nullable = NullableOf(declared.tableType)) return nullable->value->declared.type == WantedType(wanted);
  return false;
}

bool MemberAccess::ArgumentsMatch(const std::optional<Arguments>& args, const std::vector<TypeDesc>& parameters) {
  if (!args || args->empty()) return parameters.empty();
  if (args->size() != parameters.size()) return false;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Object* a = (*args)[i].get();
    if (a == nullptr) return false;
    if (parameters[i].isInstance && parameters[i].isInstance(a)) continue;
    const auto kind = KindOf(a);
    if (kind && TypeMatches(*kind, parameters[i])) continue;
    return false;
  }
  return true;
}

std::optional<Value> MemberAccess::GetTyped(Handle handle, std::u16string_view name, std::u16string_view parameters,
                                            WantedKind wanted) {
  try {
    auto target = Resolve(handle, name);
    if (!target) return std::nullopt;
    for (const MemberInfo* m : target->candidates) {
      if (!TypeMatches(wanted, m->declared)) continue;
      if (m->kind == MemberKind::Method) {
        const auto args = ParseParaValues(parameters);
        if (!ArgumentsMatch(args, m->parameters)) continue;
        return Convert(m->call(target->object, args.value_or(Arguments{})), wanted);
      }
      return Convert(m->get(target->object, {}), wanted);
    }
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<Value> MemberAccess::GetAny(Handle handle, std::u16string_view name, std::u16string_view parameters) {
  try {
    auto target = Resolve(handle, name);
    if (!target) return std::nullopt;
    for (const MemberInfo* m : target->candidates) {
      if (m->kind == MemberKind::Method) {
        const auto args = ParseParaValues(parameters);
        if (!ArgumentsMatch(args, m->parameters)) continue;
        return m->call(target->object, args.value_or(Arguments{}));
      }
      return m->get(target->object, {});
    }
  } catch (...) {
  }
  return std::nullopt;
}

void MemberAccess::SetTyped(Handle handle, std::u16string_view name, std::u16string_view parameters, WantedKind wanted,
                            const Value& value) {
  try {
    auto target = Resolve(handle, name);
    if (!target) return;
    for (const MemberInfo* m : target->candidates) {
      if (m->kind == MemberKind::Method) {
        const auto args = ParseParaValues(parameters);
        if (args && !args->empty()) {
          if (!ArgumentsMatch(args, m->parameters)) continue;
          m->call(target->object, *args);
          return;
        }
        if (m->parameters.size() != 1 || !TypeMatches(wanted, m->parameters[0])) continue;
        m->call(target->object, Arguments{value});
        return;
      }
      if (!TypeMatches(wanted, m->declared)) continue;
      if (!m->set) return;  // the member refuses the write
      m->set(target->object, Arguments{value});
      return;
    }
  } catch (...) {
  }
}

void MemberAccess::SetAny(Handle handle, std::u16string_view name, const Value& value) {
  try {
    auto target = Resolve(handle, name);
    if (!target) return;
    for (const MemberInfo* m : target->candidates) {
      if (m->kind == MemberKind::Method) {
        if (m->parameters.size() != 1) continue;
        // No type test before the write; a value the member cannot take is refused.
        if (!value || !m->parameters[0].isInstance || !m->parameters[0].isInstance(value.get())) return;
        m->call(target->object, Arguments{value});
        return;
      }
      if (!m->set || !value || !(m->declared.isInstance && m->declared.isInstance(value.get()))) return;
      m->set(target->object, Arguments{value});
      return;
    }
  } catch (...) {
  }
}

}  // namespace nelto::capi
