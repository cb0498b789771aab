// What the number-format and date-time-format bindings share when a member is
// written, and the pattern lists of a date-time format.
#pragma once

#include <string>
#include <vector>

#include "foundation/exception.h"

namespace nelto::capi::values {

// A format of a read-only culture fails the write with "InvalidOperation_ReadOnly".
template <class Format>
void CheckWritable(const Format& format) {
  if (format.isReadOnly) throw InvalidOperationException("InvalidOperation_ReadOnly");
}

// A standard letter's own pattern is the first of its list; setting it puts
// the new one first and keeps the others the culture offers.
std::u16string FirstPattern(const std::vector<std::u16string>& patterns);
void SetFirstPattern(std::vector<std::u16string>& patterns, std::u16string pattern);

}  // namespace nelto::capi::values
