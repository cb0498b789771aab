// The number format a format-provider handle stands for, and the culture
// handles of the bindings.
#pragma once

#include <memory>

#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "nelto/nelto_types.h"

namespace nelto::capi {

// 0 or an unknown handle: the current culture's; a culture: its own; a number
// format: itself; another format object (a date-time format): the current
// culture's. Any other object fails with "Arg_InvalidCastException".
NumberFormatInfo ProviderNumberFormat(NeltoHandle provider);

}  // namespace nelto::capi

namespace nelto::capi {

// A provider handle resolved only for its kind: 0, an unknown handle, a
// culture or a format object pass; any other object fails with
// "Arg_InvalidCastException".
void ResolveProvider(NeltoHandle provider);

}  // namespace nelto::capi
