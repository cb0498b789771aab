// What the date-time and time-span bindings share: the values behind their
// handles, their order, and their texts in the current culture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "capi/helper.h"
#include "foundation/date_time.h"
#include "foundation/time_span.h"
#include "nelto/nelto_types.h"

namespace nelto::capi::values {

// The value behind a handle; the zero value for 0 or an unknown handle.
inline DateTime Date(NeltoHandle handle) { return In<DateTime>(handle); }
inline TimeSpan Span(NeltoHandle handle) { return In<TimeSpan>(handle); }

// -1, 0 or 1 by ticks; a date-time's kind takes no part.
int32_t Order(DateTime a, DateTime b);
int32_t Order(TimeSpan a, TimeSpan b);

// The date-time in a format of the current culture, as a new host text.
char* Formatted(const DateTime& value, std::u16string_view format);

// The decimal separator time-span texts are read and written with.
const std::u16string& CurrentDecimalSeparator();

}  // namespace nelto::capi::values
