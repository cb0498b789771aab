#include "capi/values/format_provider.h"

#include "capi/runtime.h"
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
  if (object && !IsProvider(object.get())) throw InvalidCastException();
}

NumberFormatInfo ProviderNumberFormat(NeltoHandle provider) {
  const std::shared_ptr<Object> object = HandleTable::Find(provider);
  if (!object) return NumberFormatInfo::Current();
  if (auto* culture = dynamic_cast<CultureInfo*>(object.get())) return *culture->NumberFormat();
  if (auto* format = dynamic_cast<NumberFormatInfo*>(object.get())) return *format;
  if (dynamic_cast<CultureFormatObject*>(object.get()) != nullptr) return NumberFormatInfo::Current();
  throw InvalidCastException();
}

}  // namespace nelto::capi
