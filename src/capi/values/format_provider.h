// The number format a format-provider handle stands for, the culture handles
// of the bindings, and the format objects a culture provides.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "nelto/nelto_types.h"

namespace nelto::capi {

// 0 or an unknown handle: the current culture's; a culture: its own; a number
// format: itself; another format object (a date-time format): the current
// culture's. Any other object fails with "Arg_InvalidCastException".
// Shared, not copied: the object stays alive for the call whatever another
// thread does to the culture.
std::shared_ptr<const NumberFormatInfo> ProviderNumberFormat(NeltoHandle provider);

}  // namespace nelto::capi

namespace nelto::capi {

// A provider handle resolved only for its kind: 0, an unknown handle, a
// culture or a format object pass; any other object fails with
// "Arg_InvalidCastException".
void ResolveProvider(NeltoHandle provider);

// A culture the call cannot do without: 0 or an unknown handle fails as a
// missing argument named paramName, another kind with "Arg_InvalidCastException".
std::shared_ptr<CultureInfo> NeedCulture(NeltoHandle culture, std::string_view paramName);

// The culture's format object that a type stands for, null for any other type.
// The library has no run-time type objects; a String naming the type (with or
// without its namespace) serves.
std::shared_ptr<Object> FormatOfType(CultureInfo& culture, NeltoHandle type);

}  // namespace nelto::capi
