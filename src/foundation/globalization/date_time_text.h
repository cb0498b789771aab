// Dates as text under a culture's date-time data: the standard format letters,
// custom patterns, every standard form at once, and parsing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/date_time.h"
#include "foundation/globalization/date_time_format_info.h"

namespace nelto {

// "" means "G"; one character is a standard letter, more a custom pattern. An
// unknown letter or a malformed pattern fails with "Format_InvalidString" (an
// unclosed quote with "Format_BadQuote, <quote>").
std::u16string FormatDateTime(const DateTime& value, std::u16string_view format, const DateTimeFormatInfo& info);

// The date under every pattern of every standard letter, "dDfFgGmMoOrRstTuUyY".
std::vector<std::u16string> AllDateTimeFormats(const DateTime& value, const DateTimeFormatInfo& info);

// The culture's own forms (and the invariant and round-trip ones). A text that
// names a UTC instant or an offset gives local time. Fails with
// "Format_BadDateTime, <input>" or "Format_UnknownDateTimeWord, <input>, <position>".
DateTime ParseDateTime(std::u16string_view text, const DateTimeFormatInfo& info);

}  // namespace nelto
