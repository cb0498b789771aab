/*
 * Formats a line end's type and sizes as text, with the numbers written in decimal.
 */
#include "drawing/values/dr_line_end.h"

#include <string>

namespace nelto::imaging {

namespace {
std::u16string Decimal(int32_t value) {
  const std::string digits = std::to_string(value);
  // Digits and the minus sign are ASCII, so each char widens to one UTF-16 unit.
  return std::u16string(digits.begin(), digits.end());
}
}  // namespace

std::u16string DrLineEnd::ToString() const {
  return u"Type:" + Decimal(type) + u" Length:" + Decimal(length) + u" Width:" + Decimal(width);
}

}  // namespace nelto::imaging
