/*
 * Orders dates and time spans by their ticks and produces their culture-dependent texts from the
 * current date-time format.
 */
#include "capi/values/time_binding.h"

#include "capi/export_frame.h"
#include "foundation/globalization/date_time_format_info.h"
#include "foundation/globalization/date_time_text.h"

namespace nelto::capi::values {

namespace {

// Compares rather than subtracts, because a difference of two 64-bit tick counts can overflow and
// need not fit the int32 result.
int32_t ByTicks(int64_t a, int64_t b) { return a > b ? 1 : a < b ? -1 : 0; }

}  // namespace

int32_t Order(DateTime a, DateTime b) { return ByTicks(a.ticks, b.ticks); }
int32_t Order(TimeSpan a, TimeSpan b) { return ByTicks(a.ticks, b.ticks); }

char* Formatted(const DateTime& value, std::u16string_view format) {
  return Text(FormatDateTime(value, format, CurrentDateTimeFormat()));
}

const std::u16string& CurrentDecimalSeparator() { return CurrentDateTimeFormat().numberDecimalSeparator; }

}  // namespace nelto::capi::values
