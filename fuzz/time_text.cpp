// Feeds arbitrary text to the date and time-span parsers and uses it as a
// format pattern: every refusal must be one of the library's own failures, and
// whatever parses must format and read back without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/exception.h"
#include "foundation/globalization/date_time_text.h"
#include "foundation/time_span.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  static const auto german = nelto::DateTimeFormatInfo::FromIcuLocale("de-DE");
  for (const nelto::DateTimeFormatInfo* info : {&nelto::DateTimeFormatInfo::Invariant(), german.get()}) {
    try {
      const nelto::DateTime date = nelto::ParseDateTime(text, *info);
      (void)nelto::FormatDateTime(date, u"o", *info);
    } catch (const nelto::Exception&) {
    }
    try {
      (void)nelto::FormatDateTime(nelto::DateTime{3155378975999999999, 1}, text, *info);
    } catch (const nelto::Exception&) {
    }
  }
  try {
    const nelto::TimeSpan span = nelto::ParseTimeSpan(text, u",");
    if (nelto::ParseTimeSpan(nelto::FormatTimeSpan(span, u"G", u","), u",") != span) __builtin_trap();
  } catch (const nelto::Exception&) {
  }
  try {
    (void)nelto::FormatTimeSpan(nelto::TimeSpan{INT64_MIN}, text, u".");
  } catch (const nelto::Exception&) {
  }
  return 0;
}
