/*
 * Turns the handles passed as cultures, providers and types into the objects behind them by
 * testing each object's dynamic type. ResolveProvider only checks the kind, while
 * ProviderNumberFormat also picks the format to use. Both must accept the same kinds, so a new
 * kind of provider has to be added to IsProvider and to the chain of casts in
 * ProviderNumberFormat.
 */
#include "capi/values/format_provider.h"

#include "capi/helper.h"
#include "capi/runtime.h"
#include "capi/shared_values.h"
#include "foundation/exception.h"

namespace nelto::capi {

namespace {

bool IsProvider(const Object* object) {
  return dynamic_cast<const CultureInfo*>(object) != nullptr || dynamic_cast<const NumberFormatInfo*>(object) != nullptr ||
         dynamic_cast<const CultureFormatObject*>(object) != nullptr;
}

}  // namespace

void ResolveProvider(NeltoHandle provider) {
  const std::shared_ptr<Object> object = HandleTable::Find(provider);
  // The null test is needed because a dynamic_cast of null gives null, so IsProvider alone would
  // reject a missing provider.
  if (object && !IsProvider(object.get())) throw InvalidCastException();
}

std::shared_ptr<CultureInfo> NeedCulture(NeltoHandle culture, std::string_view paramName) {
  auto c = In<CultureInfo>(culture);
  if (!c) throw ArgumentNullException(paramName);
  return c;
}

std::shared_ptr<Object> FormatOfType(CultureInfo& culture, NeltoHandle type) {
  auto* name = dynamic_cast<String*>(HandleTable::Find(type).get());
  if (name == nullptr) return nullptr;
  std::u16string_view n = name->value;
  // The prefix is 21 characters long, so "System.Globalization.NumberFormatInfo" is cut to
  // "NumberFormatInfo". The match is case-sensitive.
  if (n.starts_with(u"System.Globalization.")) n.remove_prefix(21);
  if (n == u"NumberFormatInfo") return culture.NumberFormat();
  if (n == u"DateTimeFormatInfo") return culture.DateTimeFormat();
  return nullptr;
}

std::shared_ptr<const NumberFormatInfo> ProviderNumberFormat(NeltoHandle provider) {
  const std::shared_ptr<Object> object = HandleTable::Find(provider);
  // Without this early return a missing object would fail every cast below and end in the throw.
  if (!object) return NumberFormatInfo::CurrentShared();
  if (auto* culture = dynamic_cast<CultureInfo*>(object.get())) return culture->NumberFormat();
  if (auto format = std::dynamic_pointer_cast<NumberFormatInfo>(object)) return format;
  if (dynamic_cast<CultureFormatObject*>(object.get()) != nullptr) return NumberFormatInfo::CurrentShared();
  throw InvalidCastException();
}

}  // namespace nelto::capi
